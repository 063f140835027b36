// Raw touch bookkeeping, touches while scenes change, and the exact-fit conversion of view
// pixels to the design frame.
#include "tests/engine/input/input_fixture.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace input_test;

// Raw touches -----------------------------------------------------------------------------

TEST_F(InputTest, TouchKeepsStartAndPreviousLocations) {
    // There is no view in this test, so this height is what turns y upright: 1136 - 400 = 736.
    Director::getInstance()->setDesignSize({640, 1136});
    Touch* seen = nullptr;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        seen = touch;
        // The touch must be claimed, or onTouchEnded and its checks would never run.
        return true;
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) {
        EXPECT_EQ(touch->getStartLocationInView(), Vec2(10, 100));
        // The position of the last move, not of the began: each event shifts the current location
        // into the previous one.
        EXPECT_EQ(touch->getPreviousLocationInView(), Vec2(30, 300));
        EXPECT_EQ(touch->getLocationInView(), Vec2(40, 400));
        // No view: the design frame the Director was given, flipped upright.
        EXPECT_EQ(touch->getLocation(), Vec2(40, 736));
        // Taken between upright positions: x is 40 - 30 = 10, and y is 736 - 836 = -100, although
        // the raw y grew.
        EXPECT_EQ(touch->getDelta(), Vec2(10, -100));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    down(3, 10, 100);
    move(3, 20, 200);
    move(3, 30, 300);
    up(3, 40, 400);
    // The pointer is only compared with null, as the touch has ended by now.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(input_.activeTouchCount(), 0u);
}

TEST_F(InputTest, MovesAndEndsOfUnknownIdsAreLoggedAndDropped) {
    recordAll("a", addNode(scene_));
    // Finger 5 never went down, so this move and the end after it reach no listener, and each
    // writes a log line.
    move(5);
    up(5);
    down(1);
    int ids[] = {1, 9};
    float xs[] = {0, 0}, ys[] = {0, 0};
    // An unknown id costs only itself: touch 1 in the same call is still delivered.
    input_.handleTouchesMove(2, ids, xs, ys);
    EXPECT_EQ(calls_, (Calls{"a:began1", "a:moved1"}));
    EXPECT_EQ(logLinesContaining("unknown id 5"), 2u);
    EXPECT_EQ(logLinesContaining("unknown id 9"), 1u);
}

// A count of zero or less and a null array are refused with different messages, two calls for
// each. Nothing is recorded as down, so no listener is called.
TEST_F(InputTest, MalformedTouchCallsAreLoggedAndDropped) {
    recordAll("a", addNode(scene_));
    int id = 0;
    float x = 0;
    input_.handleTouchesBegin(0, &id, &x, &x);
    input_.handleTouchesBegin(-3, &id, &x, &x);
    input_.handleTouchesBegin(1, nullptr, &x, &x);
    input_.handleTouchesEnd(1, &id, nullptr, &x);
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(input_.activeTouchCount(), 0u);
    EXPECT_EQ(logLinesContaining("touches ignored"), 2u);
    EXPECT_EQ(logLinesContaining("without ids or coordinates"), 2u);
}

TEST_F(InputTest, AnIdListedTwiceInOneEventCountsOnce) {
    recordAll("a", addNode(scene_));
    int ids[] = {1, 1};
    float xs[] = {5, 6}, ys[] = {5, 6};
    // The second entry for id 1 is dropped, here and again in the move, which gives two log lines
    // but one touch.
    input_.handleTouchesBegin(2, ids, xs, ys);
    input_.handleTouchesMove(2, ids, xs, ys);
    EXPECT_EQ(calls_, (Calls{"a:began1", "a:moved1"}));
    EXPECT_EQ(input_.activeTouchCount(), 1u);
    EXPECT_EQ(logLinesContaining("lists id 1 twice"), 2u);
}

TEST_F(InputTest, ABeginForAFingerAlreadyDownCancelsTheOldTouchFirst) {
    recordOne("one", addNode(scene_), false, [](Touch*) { return true; });
    down(4);
    // The first touch never ended, so it is cancelled before the new one begins. A listener thus
    // hears an ending for each began it claimed, and up(4) closes the second touch alone.
    down(4);
    up(4);
    EXPECT_EQ(calls_, (Calls{"one:began4", "one:cancelled4", "one:began4", "one:ended4"}));
    EXPECT_EQ(logLinesContaining("began again"), 1u);
    EXPECT_EQ(input_.activeTouchCount(), 0u);
}

TEST_F(InputTest, TouchListsFollowTheOrderInWhichFingersWentDown) {
    recordAll("a", addNode(scene_));
    down(5);
    down(2);
    // The call names 2 before 5, but listeners get 5 first, because that finger went down first.
    int ids[] = {2, 5};
    float xs[] = {0, 0}, ys[] = {0, 0};
    input_.handleTouchesMove(2, ids, xs, ys);
    input_.handleTouchesEnd(2, ids, xs, ys);
    EXPECT_EQ(calls_, (Calls{"a:began5", "a:began2", "a:moved52", "a:ended52"}));
}

TEST_F(InputTest, TwoFingersDownTogetherArriveAsOneList) {
    std::vector<std::vector<int>> lists;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        std::vector<int> ids;
        for (Touch* t : touches)
            ids.push_back(t->getId());
        lists.push_back(ids);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    int ids[] = {3, 1};
    float xs[] = {1, 2}, ys[] = {3, 4};
    input_.handleTouchesBegin(2, ids, xs, ys);
    ASSERT_EQ(lists.size(), 1u);
    // Fingers that land in one call keep the order of that call; they are not sorted by id.
    EXPECT_EQ(lists[0], (std::vector<int>{3, 1}));
    EXPECT_EQ(input_.activeTouchCount(), 2u);
}

// Transitions -------------------------------------------------------------------------------

TEST_F(InputTest, NothingIsDeliveredWhileATransitionRuns) {
    Director* director = Director::getInstance();
    recordAll("old", addNode(scene_));
    Scene* next = Scene::create();
    Node* node = addNode(next);
    recordAll("new", node);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](int, Event*) { calls_.push_back("key"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, node);

    director->replaceScene(TransitionFade::create(1.0f, next));
    // replaceScene() only asks for the change; the transition is running after this step.
    director->step();
    ASSERT_TRUE(director->isInTransition());
    down(0);
    input_.handleKey(KeyCode::kBack, false);
    EXPECT_TRUE(calls_.empty());
    // One line for the touch and one for the key.
    EXPECT_EQ(logLinesContaining("dropped while a scene transition runs"), 2u);
    // The first move is logged in full and the other 249 are repeats, counted at the 100th and the
    // 200th, which makes three lines. TearDown says the remaining 49.
    for (int n = 0; n < 250; ++n)
        move(0);
    EXPECT_EQ(logLinesContaining("touch moved dropped while a scene transition runs"), 3u)
        << "said once, then a count every hundred";

    // The frame limit makes a transition that never finishes fail the assertion below instead of
    // hanging the test.
    for (int frame = 0; frame < 120 && director->isInTransition(); ++frame)
        director->step();
    ASSERT_FALSE(director->isInTransition());
    // The finger went down during the transition and no listener heard it, but TouchInput still
    // kept the touch. Its end is therefore delivered to the new scene and not dropped as an
    // unknown id.
    up(0);
    input_.handleKey(KeyCode::kBack, false);
    EXPECT_EQ(calls_, (Calls{"new:ended0", "key"}));
}

// Without a transition the swap waits for the next step, so the began still goes to the old scene.
// The new scene then gets a move and an end without a began, which an all-at-once listener hears
// because it claims nothing.
TEST_F(InputTest, TouchOnASceneBeingReplacedReachesItUntilTheSwapThenTheNewOne) {
    Director* director = Director::getInstance();
    recordAll("old", addNode(scene_));
    Scene* next = Scene::create();
    recordAll("new", addNode(next));
    director->replaceScene(next);
    down(0);
    director->step();
    move(0);
    up(0);
    EXPECT_EQ(calls_, (Calls{"old:began0", "new:moved0", "new:ended0"}));
}

// Exact fit ---------------------------------------------------------------------------------

class TestView : public GLView {
  public:
    explicit TestView(Size frame) : GLView("test", frame) {}
    // Reports ready although no GL context exists, as these tests only convert coordinates.
    bool isOpenGLReady() const override { return true; }
    void swapBuffers() override {}
};

// The same point in view pixels, where y runs down from the top, and in the design frame, where y
// runs up from the bottom.
struct FitCase {
    Size frame;
    Vec2 view;
    Vec2 design;
    friend void PrintTo(const FitCase& c, std::ostream* os) {
        *os << c.frame.width << "x" << c.frame.height << " at " << c.view.x << ", " << c.view.y;
    }
};

class ExactFitTest : public InputTest, public ::testing::WithParamInterface<FitCase> {
  protected:
    // The view is a local of the test body and is already gone here, so the Director's pointer to
    // it is cleared before the base TearDown uses the Director again.
    void TearDown() override {
        Director::getInstance()->setOpenGLView(nullptr);
        InputTest::TearDown();
    }
};

// Checks the conversion twice: directly on the view, and through a touch, whose getLocation() must
// agree with it.
TEST_P(ExactFitTest, ViewPixelsStretchOntoTheDesignFrame) {
    const FitCase& c = GetParam();
    TestView view(c.frame);
    view.setDesignResolutionSize(640, 1136, ResolutionPolicy::ExactFit);
    Director::getInstance()->setOpenGLView(&view);
    EXPECT_FLOAT_EQ(view.viewToDesign(c.view).x, c.design.x);
    EXPECT_FLOAT_EQ(view.viewToDesign(c.view).y, c.design.y);

    Vec2 seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        seen = touch->getLocation();
        // Declining is enough, since the location is read in the began itself.
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    down(0, c.view.x, c.view.y);
    EXPECT_FLOAT_EQ(seen.x, c.design.x);
    EXPECT_FLOAT_EQ(seen.y, c.design.y);
}

// Each axis is scaled on its own and y is then flipped. For {270, 480} in a 1080 by 1920 frame, x
// is 270 * 640 / 1080 = 160, and y is 1136 - 480 * 1136 / 1920 = 1136 - 284 = 852.
INSTANTIATE_TEST_SUITE_P(
    Frames, ExactFitTest,
    ::testing::Values(
        FitCase{{640, 1136}, {0, 0}, {0, 1136}}, FitCase{{640, 1136}, {320, 568}, {320, 568}},
        FitCase{{640, 1136}, {640, 1136}, {640, 0}}, FitCase{{640, 1136}, {100, 200}, {100, 936}},
        FitCase{{1080, 1920}, {0, 0}, {0, 1136}}, FitCase{{1080, 1920}, {540, 960}, {320, 568}},
        FitCase{{1080, 1920}, {1080, 1920}, {640, 0}},
        FitCase{{1080, 1920}, {270, 480}, {160, 852}},
        // x and y stretch apart: 1080 / 640 = 1.6875, 1920 / 1136 ≈ 1.6901
        FitCase{{1080, 1920}, {1.6875f * 100, 1920.0f / 1136 * 200}, {100, 936}}),
    PrintedName());

} // namespace
} // namespace engine
