// InputTest: a running scene, raw touches injected through TouchInput, listeners that
// write their calls down, and the log lines the dispatch wrote.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <functional>

namespace engine::input_test {

// Gives input tests a running scene and a way to push raw touches through the real path: down,
// move and up call TouchInput, the dispatcher calls the listeners, and those write short lines
// into calls_ for the test to compare. Log lines are caught by an attached trace sink and counted
// by their text. The Director, its dispatcher and the trace are shared by the process, so SetUp
// and TearDown bring them back to a known state around each test. A subclass that overrides either
// must call the base version.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEcho(false);
        Trace::attach(&trace_);
        Director::getInstance()->reset();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }

    // Repeat counts are said while the sink is still attached, which ends their runs, so the next
    // test gets its first such line in full. The sink is a member and must be detached before the
    // fixture is destroyed.
    void TearDown() override {
        Director::getInstance()->reset();
        dispatcher()->removeAllEventListeners();
        AutoreleasePool::instance().drain();
        sayRepeatCounts();
        Trace::detach(&trace_);
        setLogEcho(true);
    }

    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    Node* addNode(Node* parent, int localZ = 0) {
        Node* node = Node::create();
        parent->addChild(node, localZ);
        return node;
    }

    // An all-at-once listener on `node` that writes "<name>:<phase><ids>" for every call.
    EventListenerTouchAllAtOnce* recordAll(const std::string& name, Node* node) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        // Makes one callback per phase. The inner lambda copies name and phase because it outlives
        // this function; phase points to a string literal, which stays valid.
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                std::string line = name + ":" + phase;
                // Ids are joined without a separator, so a move of touches 5 and 2 reads
                // "moved52".
                for (Touch* touch : touches)
                    line += std::to_string(touch->getId());
                calls_.push_back(line);
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // A one-by-one listener that claims the touches for which `claims` says so.
    EventListenerTouchOneByOne* recordOne(const std::string& name, Node* node, bool swallow,
                                          std::function<bool(Touch*)> claims) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The call is written down before claims is asked, so a declined touch still leaves a
        // began line.
        listener->onTouchBegan = [this, name, claims](Touch* touch, Event*) {
            calls_.push_back(name + ":began" + std::to_string(touch->getId()));
            return claims(touch);
        };
        auto record = [this, name](const char* phase) {
            return [this, name, phase](Touch* touch, Event*) {
                calls_.push_back(name + ":" + phase + std::to_string(touch->getId()));
            };
        };
        listener->onTouchMoved = record("moved");
        listener->onTouchEnded = record("ended");
        listener->onTouchCancelled = record("cancelled");
        // With a null node the listener is returned unregistered.
        if (node) dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The addresses of the parameters serve as arrays of one element.
    void down(int id, float x = 10, float y = 10) { input_.handleTouchesBegin(1, &id, &x, &y); }
    void move(int id, float x = 20, float y = 20) { input_.handleTouchesMove(1, &id, &x, &y); }
    void up(int id, float x = 20, float y = 20) { input_.handleTouchesEnd(1, &id, &x, &y); }

    // Searches the log lines since SetUp. A line that repeats counts once in full and once more
    // for each repeat count written.
    size_t logLinesContaining(const std::string& text) const {
        size_t n = 0;
        for (const TraceEvent& event : trace_.ofType("log")) {
            if (event.str("text").find(text) != std::string::npos) ++n;
        }
        return n;
    }

    MemoryTraceSink trace_;
    Scene* scene_ = nullptr;
    // GoogleTest builds a new fixture for each test, so no finger stays down from the one before.
    TouchInput input_;
    std::vector<std::string> calls_;
};

using Calls = std::vector<std::string>;

} // namespace engine::input_test
