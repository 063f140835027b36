// ActionsTest: a running scene whose nodes' actions are stepped one 1/60 s frame at a time,
// with the trace written down, for the tests of actions and the ActionManager.
#pragma once

#include "engine/actions/Actions.h"
#include "engine/core/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::actions_test {

constexpr float kFrame = 1.0f / 60;

// A running scene whose nodes are stepped one 1/60 s frame at a time; `frame` is the number
// of the frame being run (from 1).
class ActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Trace::attach(&trace);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Trace::detach(&trace);
    }
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            manager()->update(kFrame);
            AutoreleasePool::instance().drain();
        }
    }
    static ActionManager* manager() { return Director::getInstance()->getActionManager(); }
    CallFunc* noteFrame(std::vector<int>& frames) {
        return CallFunc::create([this, &frames] { frames.push_back(frame); });
    }

    MemoryTraceSink trace;
    Scene* scene = nullptr;
    int frame = 0;
};

inline void expectAt(const Node* node, Vec2 expected) {
    EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3);
}

} // namespace engine::actions_test
