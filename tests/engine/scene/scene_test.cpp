// Scene graph: the node tree, drawing order, transforms and bounding boxes, and the Director's
// scene replacement and frame loop in virtual time.
#include "engine/core/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Node trees are built by hand and asked for their order, boxes and transforms, while scenes are
// run through the shared Director and advanced a frame at a time. No real time passes: each step
// counts as a sixtieth of a second, so delays and fades are checked at exact frame numbers. What
// the Director did is read from its state and from the trace events gathered by the fixture.
// Because the Director is shared, it is reset before and after each test, which also sets its
// frame count and design size back.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        // Attached after the reset, so the first recorded event belongs to the test; one test
        // reads events by index.
        Trace::attach(&trace_);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Trace::detach(&trace_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            Director::getInstance()->step();
    }
    MemoryTraceSink trace_;
};

TEST_F(SceneTest, ChildrenDrawInZOrderThenArrival) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    root->addChild(d, 0);
    // Lower z comes first. Nodes a and c share z 1 and keep the order in which they were added.
    const std::vector<Node*> expected{b, d, a, c};
    EXPECT_EQ(root->getChildren(), expected);
    // Raising a to 2 breaks the tie with c and moves it to the end without adding it again.
    a->setLocalZOrder(2);
    const std::vector<Node*> reordered{b, d, c, a};
    EXPECT_EQ(root->getChildren(), reordered);
}

TEST_F(SceneTest, TagsNamesAndRemoval) {
    Node* root = Node::create();
    Node* child = Node::create();
    root->addChild(child, 0, 1005);
    EXPECT_EQ(root->getChildByTag(1005), child);
    EXPECT_EQ(child->getParent(), root);
    // The child must not be listed twice; the count below stays 1.
    root->addChild(child); // already has a parent: refused, logged
    EXPECT_EQ(root->getChildrenCount(), 1u);
    child->removeFromParent();
    EXPECT_EQ(root->getChildByTag(1005), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->removeChildByTag(77); // nothing there: logged, harmless
    // At least one line each for the refused add and for the tag that was not found.
    EXPECT_GE(trace_.count("log"), 2u);
}

struct BoxCase {
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Rect expected;
};

TEST_F(SceneTest, BoundingBoxInParentSpace) {
    // Third case: 40 x 20 scaled by 2 and 0.5 is 80 x 10; anchor (0, 0.5) keeps x at 100 and puts
    // y at 100 - 5 = 95. A turn by 90 degrees swaps the sides, a negative scale still gives a
    // positive width, and an empty node gives an empty box at its position.
    const BoxCase cases[] = {
        {{100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {80, 90, 40, 20}},
        {{100, 100}, {0, 0}, {40, 20}, 1, 1, 0, {100, 100, 40, 20}},
        {{100, 100}, {0, 0.5f}, {40, 20}, 2, 0.5f, 0, {100, 95, 80, 10}},
        {{0, 0}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90, {-10, -20, 20, 40}},
        {{50, 50}, {0.5f, 0.5f}, {40, 20}, -1, 1, 0, {30, 40, 40, 20}},
        {{50, 50}, {0.5f, 0.5f}, {0, 0}, 1, 1, 0, {50, 50, 0, 0}},
    };
    for (const BoxCase& c : cases) {
        Node* node = Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        const Rect box = node->getBoundingBox();
        // Compared with a tolerance, since the rotated case goes through floating-point sine and
        // cosine.
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(SceneTest, RotationIsClockwise) {
    Node* node = Node::create();
    node->setRotation(90);
    // With y upwards, a clockwise quarter turn takes the point from the right to straight below.
    const Vec2 p = node->getNodeToParentTransform().apply(Vec2(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);
}

TEST_F(SceneTest, ConvertsPointsThroughNestedNodes) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 10);
    parent->addChild(child);
    // From the inside out: (5, 5) + (10, 10) = (15, 15), doubled by the parent to (30, 30), then
    // moved by (100, 200).
    const Vec2 world = child->convertToWorldSpace(Vec2(5, 5));
    EXPECT_EQ(world, Vec2(130, 230));
    const Vec2 local = child->convertToNodeSpace(world);
    EXPECT_NEAR(local.x, 5, 1e-4);
    EXPECT_NEAR(local.y, 5, 1e-4);
}

TEST_F(SceneTest, WithoutAViewTheFrameIsTheDesignSizeGivenUntilReset) {
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getWinSize(), Size()) << "the engine knows no frame of its own";
    director->setDesignSize({320, 480});
    EXPECT_EQ(director->getWinSize(), Size(320, 480));
    // A new scene takes the design size as its own.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(320, 480));
    director->reset();
    EXPECT_EQ(director->getWinSize(), Size());
}

TEST_F(SceneTest, ScaledSceneSquashesAroundItsCentreButSitsByItsCorner) {
    Director::getInstance()->setDesignSize({640, 1136});
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(640, 1136));
    EXPECT_EQ(scene->getBoundingBox(), Rect(0, 0, 640, 1136));
    // Halving the height about the centre at 568 leaves 568 points, from 284 to 852. Scaling about
    // the corner would have kept the lower edge at 0.
    scene->setScaleY(0.5f);
    const Rect box = scene->getBoundingBox();
    EXPECT_NEAR(box.origin.y, 284, 1e-3);
    EXPECT_NEAR(box.size.height, 568, 1e-3);
}

TEST_F(SceneTest, OpacityCascadesOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(127);
    child->setOpacity(200);
    // Without cascading the parent's 127 has no effect on the child.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    // 200 * 127 / 255 is 99.6, and the fraction is cut off, not rounded to 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 99);
}

TEST_F(SceneTest, CallbackRunsOnTheFirstFrameAtOrAfterItsDelay) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    int runs = 0;
    uint64_t frame = 0;
    // 0.8 seconds at 60 frames a second is frame 48.
    scene->scheduleOnce([&] { ++runs, frame = Director::getInstance()->getTotalFrames(); }, 0.8f,
                        "touch_On");
    // Same key as the callback still waiting. Adding 100 makes a wrong run stand out in the count.
    scene->scheduleOnce([&] { runs += 100; }, 0.1f, "touch_On"); // pending: dropped
    // Runs on past frame 48, so a callback that repeated would be counted too.
    frames(60);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(frame, 48u);
}

TEST_F(SceneTest, RunWithSceneTracesTheSceneAndItsRunningState) {
    Scene* scene = Scene::create();
    scene->setName("SplashScreen");
    Director::getInstance()->runWithScene(scene);
    const auto events = trace_.events();
    ASSERT_GE(events.size(), 2u);
    // Compares from the "ev" field on and leaves out whatever stands before it in the line.
    EXPECT_EQ(events[0].toJson().substr(events[0].toJson().find("\"ev\"")),
              R"("ev":"scene","name":"SplashScreen","transition":"none"})");
    EXPECT_EQ(events[1].ev(), "scene_running");
    EXPECT_TRUE(scene->isRunning());
}

TEST_F(SceneTest, FadeKeepsTheOldSceneRunningUntilItEndsThenDropsItsCallbacks) {
    Director* director = Director::getInstance();
    Scene* first = Scene::create();
    first->setName("First");
    director->runWithScene(first);
    // Keeps the old scene alive so that it can be questioned after the Director has let go of it.
    first->retain();
    bool oldLate = false, oldEarly = false, newTimer = false;
    first->scheduleOnce([&] { oldEarly = true; }, 0.5f, "early");
    // Due at frame 90, after the fade has ended at frame 60, so it must be lost with the scene.
    first->scheduleOnce([&] { oldLate = true; }, 1.5f, "late");

    Scene* second = Scene::create();
    second->setName("Second");
    second->scheduleOnce([&] { newTimer = true; }, 0.5f, "timer");
    director->replaceScene(TransitionFade::create(1.0f, second));
    // From the first frame of the fade both scenes run, and so do the timers of both.
    frames(1);
    EXPECT_TRUE(director->isInTransition());
    EXPECT_TRUE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    // Frame 59, the last one inside the fade: both half-second timers have fired by now.
    frames(58);
    EXPECT_TRUE(oldEarly);
    EXPECT_TRUE(newTimer);
    EXPECT_TRUE(director->isInTransition());
    frames(1);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    // On to frame 120, well past the time at which the late callback would have run.
    frames(60);
    EXPECT_FALSE(oldLate);
    // The one reference left is the test's own, so neither the Director nor the finished fade
    // still holds the scene.
    EXPECT_EQ(first->referenceCount(), 1u);
    first->release();

    const auto scenes = trace_.ofType("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].str("name"), "Second");
    EXPECT_EQ(scenes[1].str("transition"), "fade");
    EXPECT_DOUBLE_EQ(scenes[1].num("duration"), 1.0);
    const auto running = trace_.ofType("scene_running");
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[1].str("name"), "Second");
    // The new scene is reported as running when the fade ends, not when it begins.
    EXPECT_EQ(running[1].frame(), 60u);
}

TEST_F(SceneTest, FadeCoverIsBlackAtItsMidpoint) {
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    TransitionFade* fade = TransitionFade::create(1.0f, Scene::create());
    // Held by the test, which still asks for the cover's opacity as the fade goes on.
    fade->retain();
    director->replaceScene(fade);
    frames(1);
    // The cover rises over 30 frames, so the first one gives about 255 / 30 = 8.5.
    EXPECT_LT(fade->coverOpacity(), 10);
    frames(29);
    EXPECT_EQ(fade->coverOpacity(), 255);
    frames(15);
    // Frame 45 is halfway through the second half, where the cover has fallen to about half of
    // 255.
    EXPECT_NEAR(fade->coverOpacity(), 128, 5);
    fade->release();
}

TEST_F(SceneTest, ReplacingDuringAFadeEndsTheFadeFirst) {
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    director->replaceScene(TransitionFade::create(1.0f, Scene::create()));
    // The fade needs 60 frames, so the replacement comes in the middle of it.
    frames(10);
    Scene* last = Scene::create();
    director->replaceScene(last);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), last);
    EXPECT_FALSE(director->isInTransition());
}

// Each scene that becomes the running one is handed over once, a faded one when its fade has
// ended, and reset() forgets the handler.
TEST_F(SceneTest, TheSceneStartedHandlerHearsEveryRunningSceneOnce) {
    Director* director = Director::getInstance();
    std::vector<std::string> started;
    director->setSceneStartedHandler([&](Scene& scene) {
        // Records the frame along with the name, so a call at the wrong moment fails as well as a
        // missing or doubled one.
        started.push_back(scene.getName() + "@" + std::to_string(director->getTotalFrames()));
    });
    const auto named = [](const char* name) {
        Scene* scene = Scene::create();
        scene->setName(name);
        return scene;
    };
    director->runWithScene(named("First"));
    director->replaceScene(named("Second"));
    frames(1);
    director->replaceScene(TransitionFade::create(1.0f, named("Third")));
    frames(61);
    // The first scene starts at once and the second on the next step. The third begins its fade
    // after frame 1 and is reported 60 frames later, at 61, though the loop runs on to 62.
    EXPECT_EQ(started, (std::vector<std::string>{"First@0", "Second@1", "Third@61"}));
    director->reset();
    director->runWithScene(named("Fourth"));
    // Still three entries: the fourth scene started after the reset and was not reported.
    EXPECT_EQ(started.size(), 3u);
}

TEST_F(SceneTest, StoppedLoopRunsNoTimers) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    bool ran = false;
    scene->scheduleOnce([&] { ran = true; }, 0.1f, "tick");
    director->stopAnimation();
    // The timer is due after 6 frames, so 30 steps would be plenty if the loop were running.
    frames(30);
    EXPECT_FALSE(ran);
    director->startAnimation();
    // Six frames are 0.1 seconds, the timer's whole delay, counted from the restart.
    frames(6);
    EXPECT_TRUE(ran);
    const auto loop = trace_.ofType("frame_loop");
    ASSERT_EQ(loop.size(), 2u);
    EXPECT_EQ(loop[0].str("op"), "stop");
    EXPECT_EQ(loop[1].str("op"), "start");
}

} // namespace
} // namespace engine
