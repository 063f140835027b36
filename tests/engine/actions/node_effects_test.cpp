// What each kind of action does to its node: jumps, scale, rotation and fade, blinks, and
// clones running on their own.
#include "tests/engine/actions/actions_fixture.h"
#include "tests/support/CaseName.h"

namespace engine::actions_test {
namespace {

// Starts jump, scale, rotate, fade, blink and clone actions on nodes of the fixture's scene, runs
// a counted number of frames and compares the node's state with values worked out by hand. At 1/60
// s a frame, an action of one second is halfway at frame 30. The jump and blink tests take their
// rows from tables, and each row gets a new fixture, so `frame` starts from 0 again. Checks
// between frames depend on the frames already run in the same test.
struct JumpCase {
    int jumps;
    int frame;
    Vec2 expected;
    friend void PrintTo(const JumpCase& c, std::ostream* os) {
        *os << c.jumps << (c.jumps == 1 ? " hop" : " hops") << " frame " << c.frame;
    }
};

class JumpPath : public ActionsTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpPath, HopsAlongTheLineRisingTheHeightAtEachHopsMiddle) {
    Node* node = addNode();
    node->setPosition(100, 200);
    node->runAction(JumpTo::create(1.0f, {300, 200}, 50, GetParam().jumps));
    run(GetParam().frame);
    expectAt(node, GetParam().expected);
}

// With 1 hop, frame 15 is a quarter of the way: x = 100 + 200 / 4 = 150, and the arc gives 4 * 50
// * 0.25 * 0.75 = 37.5 above the line. With 2 hops the same frame is the middle of the first hop,
// so the full 50 is reached; frame 30 is the landing between hops.
INSTANTIATE_TEST_SUITE_P(Hops, JumpPath,
                         ::testing::Values(JumpCase{1, 15, {150, 237.5f}},
                                           JumpCase{1, 30, {200, 250}}, JumpCase{1, 60, {300, 200}},
                                           JumpCase{2, 15, {150, 250}}, JumpCase{2, 30, {200, 200}},
                                           JumpCase{2, 45, {250, 250}},
                                           JumpCase{2, 60, {300, 200}}),
                         PrintedName());

TEST_F(ActionsTest, JumpingToItsOwnPlaceHopsUpAndBack) {
    Node* node = addNode();
    node->setPosition(320, 400);
    node->runAction(JumpTo::create(0.5f, {320, 400}, 50, 1));
    run(15);
    expectAt(node, {320, 450});
    run(15);
    expectAt(node, {320, 400});
}

TEST_F(ActionsTest, ScaleRotateAndFadeGoLinearlyFromTheNodesStateToTheirEnd) {
    Node* uniform = addNode();
    Node* apart = addNode();
    Node* turned = addNode();
    Node* faded = addNode();
    apart->setScale(1.0f, 2.0f);
    turned->setRotation(350);
    faded->setOpacity(0);
    uniform->runAction(ScaleTo::create(1.0f, 0.5f));
    apart->runAction(ScaleTo::create(1.0f, 0.9f, 1.0f));
    turned->runAction(RotateTo::create(1.0f, 10));
    faded->runAction(FadeTo::create(1.0f, 255));
    run(30);
    EXPECT_NEAR(uniform->getScaleX(), 0.75f, 1e-4);
    EXPECT_NEAR(uniform->getScaleY(), 0.75f, 1e-4);
    EXPECT_NEAR(apart->getScaleX(), 0.95f, 1e-4);
    EXPECT_NEAR(apart->getScaleY(), 1.5f, 1e-4);
    // The shorter way round from 350 to 10 passes through 360.
    EXPECT_NEAR(turned->getRotation(), 360, 1e-3);
    // Half of 255 is 127.5, so the opacity is expected rounded up, not cut to 127.
    EXPECT_EQ(faded->getOpacity(), 128);
    run(30);
    EXPECT_FLOAT_EQ(uniform->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(apart->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(apart->getScaleY(), 1.0f);
    // The turn passes through 360 but must end on the angle asked for, 10 and not 370.
    EXPECT_FLOAT_EQ(turned->getRotation(), 10);
    EXPECT_EQ(faded->getOpacity(), 255);
}

struct BlinkCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    bool startsVisible;
    int stopAfter; // frames; 0 = let it end
    friend void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.name; }
};

class BlinkVisibility : public ActionsTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkVisibility, HidesAndShowsInEachSliceAndRestoresTheVisibilityItFound) {
    Node* node = addNode();
    node->setVisible(GetParam().startsVisible);
    node->runAction(Blink::create(1.0f, 2));
    // Each half-second slice is hidden for its first half and shown for its second.
    const std::vector<std::pair<int, bool>> checks = {
        {10, false}, {20, true}, {40, false}, {50, true}};
    for (auto [at, visible] : checks) {
        if (GetParam().stopAfter && at > GetParam().stopAfter) break;
        // The checks give absolute frames while run() takes a count, so the frames already run are
        // subtracted; the list must stay in ascending order.
        run(at - frame);
        EXPECT_EQ(node->isVisible(), visible) << "frame " << at;
    }
    if (GetParam().stopAfter) {
        run(GetParam().stopAfter - frame);
        node->stopAllActions();
    } else {
        run(60 - frame);
    }
    // The stopped rows start with the opposite of what is showing when they stop: visible at frame
    // 10, where the blink hides, and hidden at frame 20, where it shows. A stop that left the
    // visibility alone would fail here.
    EXPECT_EQ(node->isVisible(), GetParam().startsVisible);
}

INSTANTIATE_TEST_SUITE_P(Blinks, BlinkVisibility,
                         ::testing::Values(BlinkCase{"Visible", true, 0},
                                           BlinkCase{"Hidden", false, 0},
                                           BlinkCase{"StoppedWhileHidden", true, 10},
                                           BlinkCase{"StoppedWhileShown", false, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, ABlinkingEyeThatHidesAfterwardsStaysHidden) {
    Node* eye = addNode();
    // The delay ends at frame 180 and the blinks fill frames 180 to 210 and 210 to 240. Frame 190
    // is in the hidden half of the first blink, frame 200 in its shown half. At frame 240 the last
    // blink restores the visibility, and Hide must come after that to have the last word.
    eye->runAction(Sequence::create(DelayTime::create(3.0f),
                                    Repeat::create(Blink::create(0.5f, 1), 2), Hide::create()));
    run(190);
    EXPECT_FALSE(eye->isVisible());
    run(10);
    EXPECT_TRUE(eye->isVisible());
    run(40);
    EXPECT_FALSE(eye->isVisible());
    EXPECT_EQ(eye->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, AClonedActionRunsOnAnotherNodeOnItsOwn) {
    Node* first = addNode();
    Node* second = addNode();
    Sequence* slide =
        Sequence::create(MoveBy::create(0.5f, {60, 0}), MoveBy::create(0.5f, {0, 60}));
    first->runAction(slide);
    run(30);
    // Cloned when the original has finished its first move. The clone must start from the
    // beginning: had it taken over the progress, the second node would move up instead of to the
    // right.
    second->runAction(slide->clone());
    run(30);
    expectAt(first, {60, 60});
    expectAt(second, {60, 0});
}

} // namespace
} // namespace engine::actions_test
