// Actions and the ActionManager: timing to the frame, carried-over time, the state each kind
// leaves its node in, and removals made while actions are being stepped.
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// Gives actions to nodes in a live scene, steps the manager by hand with this fixed time step, and
// compares noted frame numbers or node state with values worked out beforehand. A typical test
// adds a node, calls runAction, then alternates run() with checks, so the counts passed to run()
// add up to the frame being checked. Starting state such as position or visibility is set before
// the first run(), because actions work from the state they find. The fixture's frame counter
// feeds the call-backs that note times, and its trace sink collects the log lines that some tests
// count.
constexpr float kFrame = 1.0f / 60;

// Tells when it is freed.
class ProbeNode : public Node {
  public:
    // The node starts out held by the autorelease pool, so the scene has to take it before the
    // next run(), which drains the pool after each frame.
    static ProbeNode* create(bool* freed) { return makeAutoreleased<ProbeNode>(freed); }
    explicit ProbeNode(bool* freed) : freed_(freed) {}
    ~ProbeNode() override { *freed_ = true; }

  private:
    // Points at a local of the test body. TearDown runs after that body has returned, so the node
    // must be gone before the test ends or the destructor would write to a dead variable.
    bool* freed_;
};

// A running scene whose nodes are stepped one 1/60 s frame at a time; `frame` is the number
// of the frame being run (from 1).
class ActionsTest : public ::testing::Test {
  protected:
    // The sink is attached first so that whatever is traced while the scene starts is caught too.
    // The scene has to be running, since actions of nodes outside a running scene wait.
    void SetUp() override {
        Trace::attach(&trace);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    // The director is reset while the sink is still attached, so traces made during the reset have
    // somewhere to go. The sink is a member and dies with the fixture, hence the detach.
    void TearDown() override {
        Director::getInstance()->reset();
        Trace::detach(&trace);
    }
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // Steps the manager directly rather than through the director. The drain after each update
    // lets go of objects released during that frame, which is why a test can expect a node to be
    // freed right after run(1). A count of 0 does nothing, and some tests rely on that.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted up before the update, so a call-back run in the first update notes 1, not 0.
            ++frame;
            manager()->update(kFrame);
            AutoreleasePool::instance().drain();
        }
    }
    static ActionManager* manager() { return Director::getInstance()->getActionManager(); }
    // The frame number is read when the call-back runs, not when it is made. The vector is held by
    // reference and must outlive the last frame that can reach the call-back.
    CallFunc* noteFrame(std::vector<int>& frames) {
        return CallFunc::create([this, &frames] { frames.push_back(frame); });
    }

    MemoryTraceSink trace;
    Scene* scene = nullptr;
    int frame = 0;
};

// The tolerance takes up rounding from adding many float frame times, yet is far below one frame
// of movement: 60 units in 1 s is a whole unit per frame.
void expectAt(const Node* node, Vec2 expected) {
    EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3);
}

// Sequences -------------------------------------------------------------------------------

struct ChainCase {
    const char* name;
    // In seconds, with one entry in the list of ends for each duration here.
    std::vector<float> durations;
    // The frame on which each part ends.
    std::vector<int> ends;
};

class SequenceTiming : public ActionsTest, public ::testing::WithParamInterface<ChainCase> {};

// Puts a noting call-back behind each delay, so the list collects the frame on which each delay
// finished.
TEST_P(SequenceTiming, EachPartEndsOnTheFrameTheSumOfDurationsSays) {
    std::vector<int> ended;
    std::vector<FiniteTimeAction*> parts;
    for (float d : GetParam().durations) {
        parts.push_back(DelayTime::create(d));
        parts.push_back(noteFrame(ended));
    }
    Node* node = addNode();
    node->runAction(Sequence::create(parts));
    // Running to one frame short of the end and then one more pins the end from both sides. For
    // AllZero this is run(0) and then run(1), so the sequence must count as running before it has
    // had a step.
    const int last = GetParam().ends.back();
    run(last - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(ended, GetParam().ends);
}

// Ends come from the running sum, rounded up to a whole frame. Parts of 0.025 s last 1.5 frames
// and so finish at 1.5, 3, 4.5 and 6, seen on frames 2, 3, 5 and 6. A zero part shares the frame
// of the part before it; a leading one ends on frame 1 and takes nothing from the next, which
// still ends on frame 30.
INSTANTIATE_TEST_SUITE_P(
    Chains, SequenceTiming,
    ::testing::Values(
        ChainCase{"TwoParts", {0.5f, 0.3f}, {30, 48}},
        ChainCase{"EightTenths",
                  {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
                  {6, 12, 18, 24, 30, 36, 42, 48}},
        ChainCase{"PartsEndingBetweenFrames", {0.025f, 0.025f, 0.025f, 0.025f}, {2, 3, 5, 6}},
        ChainCase{"LeadingZero", {0.0f, 0.5f}, {1, 30}},
        ChainCase{"ZeroInTheMiddle", {0.25f, 0.0f, 0.25f}, {15, 15, 30}},
        ChainCase{"AllZero", {0.0f, 0.0f}, {1, 1}},
        ChainCase{"SixAndAHalfSeconds",
                  {1.0f, 1.0f, 0.5f, 1.0f, 2.0f, 0.5f, 0.5f},
                  {60, 120, 150, 210, 330, 360, 390}},
        ChainCase{"OneFrameEach", {kFrame, kFrame, kFrame}, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, APartStartsFromWhereThePartBeforeLeftTheNodeWithTheLeftOverTime) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveTo::create(0.5f, {100, 0}),
                                     MoveTo::create(0.5f, {100, 90}),
                                     MoveBy::create(0.5f, {-100, 0})));
    run(15);
    expectAt(node, {50, 0});
    run(16);
    // Frame 31 is one frame into the second part.
    expectAt(node, {100, 3});
    run(29);
    expectAt(node, {100, 90});
    // The MoveBy must take its start when its turn comes: from (100, 90) it ends at (0, 90). A
    // start taken at creation would lead to (-100, 0).
    run(30);
    expectAt(node, {0, 90});
}

// The node is hidden first so that Show has a visible effect on frame 1. The delay fills frames 1
// to 30, and Hide must not wait for frame 31.
TEST_F(ActionsTest, InstantPartsRunOnTheFrameThePartBeforeThemEnds) {
    Node* node = addNode();
    node->setVisible(false);
    node->runAction(Sequence::create(Show::create(), DelayTime::create(0.5f), Hide::create()));
    run(1);
    EXPECT_TRUE(node->isVisible());
    run(28);
    EXPECT_TRUE(node->isVisible());
    run(1);
    EXPECT_FALSE(node->isVisible());
}

// Progress cannot be found by dividing elapsed time by a duration of zero, so this pins that case:
// one step reaches the target and the manager drops the action.
TEST_F(ActionsTest, AZeroDurationIntervalCompletesOnItsFirstStep) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0, {40, 60}));
    run(1);
    expectAt(node, {40, 60});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ASpawnRunsItsPartsTogetherForAsLongAsTheLongest) {
    std::vector<int> ended;
    Node* node = addNode();
    node->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.5f, {100, 0}), ScaleTo::create(1.0f, 2.0f), Hide::create()),
        noteFrame(ended)));
    run(1);
    EXPECT_FALSE(node->isVisible());
    run(29);
    expectAt(node, {100, 0});
    // Halfway through its 60 frames the scale is 1 + (2 - 1) * 0.5 = 1.5, while the move, due
    // after 30, has just finished.
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4);
    run(30);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    // The note comes on frame 60, so neither the instant part nor the shorter move ended the spawn
    // early.
    EXPECT_EQ(ended, std::vector<int>{60});
}

// Repeats ---------------------------------------------------------------------------------

TEST_F(ActionsTest, RepeatForeverCarriesLeftOverTimeIntoTheNextLoop) {
    std::vector<int> loops;
    Node* node = addNode();
    // Loops of a frame and a half: without the carry every loop would take two frames.
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.025f), noteFrame(loops))));
    run(9);
    // The ends fall at 1.5, 3, 4.5, 6, 7.5 and 9 frames, each seen on the next whole frame.
    EXPECT_EQ(loops, (std::vector<int>{2, 3, 5, 6, 8, 9}));
}

TEST_F(ActionsTest, RepeatForeverLoopsDoNotDriftOverManyLoops) {
    std::vector<int> loops;
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(
        MoveTo::create(0.4f, {10, 0}), MoveTo::create(0.4f, {0, 0}), noteFrame(loops))));
    // One loop is 0.8 s, or 48 frames, so 4800 frames hold exactly 100 loops. Losing a single
    // frame per loop would leave room for just 97.
    run(4800);
    // Fatal on a mismatch, because front() and back() below must not be called on an empty vector.
    ASSERT_EQ(loops.size(), 100u);
    EXPECT_EQ(loops.front(), 48);
    EXPECT_EQ(loops.back(), 4800);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, RepeatRunsItsActionTheGivenNumberOfTimesAndThenTheRestOfTheSequence) {
    std::vector<int> loops, after;
    Node* node = addNode();
    node->runAction(Sequence::create(
        Repeat::create(Sequence::create(DelayTime::create(0.025f), noteFrame(loops)), 4),
        noteFrame(after)));
    // Runs well past the end at frame 6 to show that no fifth loop follows. The note after the
    // repeat lands on the same frame as the fourth loop's.
    run(20);
    EXPECT_EQ(loops, (std::vector<int>{2, 3, 5, 6}));
    EXPECT_EQ(after, std::vector<int>{6});
}

// A loop of zero length never uses up the frame's time, so carrying the rest over as for timed
// loops would never finish. The repeat has to stop after one run per frame.
TEST_F(ActionsTest, RepeatForeverOfAnInstantRunsItOnceAFrame) {
    std::vector<int> calls;
    addNode()->runAction(RepeatForever::create(noteFrame(calls)));
    run(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

// What each kind does to its node ---------------------------------------------------------

struct JumpCase {
    int jumps;
    int frame;
    // The height above the line follows 4 * 50 * t * (1 - t), with t the progress within the hop.
    // One hop at frame 15 has t = 0.25, giving 37.5 and so y = 237.5.
    Vec2 expected;
};

class JumpPath : public ActionsTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpPath, HopsAlongTheLineRisingTheHeightAtEachHopsMiddle) {
    Node* node = addNode();
    node->setPosition(100, 200);
    node->runAction(JumpTo::create(1.0f, {300, 200}, 50, GetParam().jumps));
    run(GetParam().frame);
    expectAt(node, GetParam().expected);
}

// With two hops each takes 30 frames: 15 and 45 are the tops, and at 30 the node is back on the
// line.
INSTANTIATE_TEST_SUITE_P(Hops, JumpPath,
                         ::testing::Values(JumpCase{1, 15, {150, 237.5f}},
                                           JumpCase{1, 30, {200, 250}}, JumpCase{1, 60, {300, 200}},
                                           JumpCase{2, 15, {150, 250}}, JumpCase{2, 30, {200, 200}},
                                           JumpCase{2, 45, {250, 250}},
                                           JumpCase{2, 60, {300, 200}}));

// With no distance to cover, the hop must still happen. The top comes at frame 15 of 30, 50 above
// the start, with x unchanged.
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
    // The two axes have their own ends, so halfway x is 0.95, between 1 and 0.9, and y is 1.5,
    // between 2 and 1.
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
    // Halfway from 0 to 255 is 127.5, which has to round up.
    EXPECT_EQ(faded->getOpacity(), 128);
    run(30);
    EXPECT_FLOAT_EQ(uniform->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(apart->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(apart->getScaleY(), 1.0f);
    // The turn passes through 360, yet the final angle must read 10 as asked for, not 370.
    EXPECT_FLOAT_EQ(turned->getRotation(), 10);
    EXPECT_EQ(faded->getOpacity(), 255);
}

struct BlinkCase {
    const char* name;
    bool startsVisible;
    int stopAfter; // frames; 0 = let it end
};

class BlinkVisibility : public ActionsTest, public ::testing::WithParamInterface<BlinkCase> {};

// Checks the visibility inside each slice, then ends the blink by stopping it or by letting it run
// out. Both ways must give back the starting visibility.
TEST_P(BlinkVisibility, HidesAndShowsInEachSliceAndRestoresTheVisibilityItFound) {
    Node* node = addNode();
    node->setVisible(GetParam().startsVisible);
    node->runAction(Blink::create(1.0f, 2));
    // Each half-second slice is hidden for its first half and shown for its second.
    const std::vector<std::pair<int, bool>> checks = {
        {10, false}, {20, true}, {40, false}, {50, true}};
    for (auto [at, visible] : checks) {
        if (GetParam().stopAfter && at > GetParam().stopAfter) break;
        // The checks hold absolute frame numbers; subtracting the current frame gives the steps
        // still to go: 10, 10, 20 and 10.
        run(at - frame);
        EXPECT_EQ(node->isVisible(), visible) << "frame " << at;
    }
    if (GetParam().stopAfter) {
        run(GetParam().stopAfter - frame);
        node->stopAllActions();
    } else {
        run(60 - frame);
    }
    EXPECT_EQ(node->isVisible(), GetParam().startsVisible);
}

// The stopped cases end while the node shows the opposite of its starting state, so a stop that
// merely left the visibility alone would fail.
INSTANTIATE_TEST_SUITE_P(Blinks, BlinkVisibility,
                         ::testing::Values(BlinkCase{"Visible", true, 0},
                                           BlinkCase{"Hidden", false, 0},
                                           BlinkCase{"StoppedWhileHidden", true, 10},
                                           BlinkCase{"StoppedWhileShown", false, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The delay takes 180 frames and each blink 30, hidden for the first 15. Frame 190 is in the first
// hidden half and 200 in the shown half. On frame 240 the last blink gives back visibility before
// Hide runs; the other way round the eye would reappear.
TEST_F(ActionsTest, ABlinkingEyeThatHidesAfterwardsStaysHidden) {
    Node* eye = addNode();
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
    // The original is still running on the first node, and one action cannot run on two nodes,
    // hence the clone. It starts from the beginning: after 30 frames the second node has made just
    // the sideways move.
    second->runAction(slide->clone());
    run(30);
    expectAt(first, {60, 60});
    expectAt(second, {60, 0});
}

// The manager ------------------------------------------------------------------------------

TEST_F(ActionsTest, StoppingByTagStopsOnlyTheFirstActionWithThatTag) {
    Node* node = addNode();
    for (int i = 0; i < 3; ++i) {
        Action* action = node->runAction(RepeatForever::create(DelayTime::create(1)));
        action->setTag(i == 2 ? 8 : 7);
    }
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(8);
    // The action tagged 8 is already gone, so this second call finds nothing and must leave the
    // remaining 7 alone.
    node->stopActionByTag(8);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// The move covers 10 units a frame. Ten frames before the pause and 20 after make up its 30, and
// the 50 in between count for nothing.
TEST_F(ActionsTest, APausedNodeKeepsItsProgressUntilResumed) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.5f, {300, 0}));
    run(10);
    node->pause();
    run(50);
    expectAt(node, {100, 0});
    node->resume();
    run(19);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    run(1);
    expectAt(node, {300, 0});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ANodeNotYetInTheSceneStartsItsActionsWhenItEnters) {
    Node* node = Node::create();
    node->runAction(MoveTo::create(0.5f, {300, 0}));
    // The waiting action keeps the parentless node alive through these drains. None of the ten
    // frames counts towards the move, which is at 150 just 15 frames after the node enters.
    run(10);
    expectAt(node, {0, 0});
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    run(15);
    expectAt(node, {150, 0});
}

TEST_F(ActionsTest, ActionsAddedDuringAnUpdateTakeTheirFirstStepNextFrame) {
    Node* node = addNode();
    Node* other = addNode();
    // Adds one action to the node being stepped and one to a node that had none, so the manager's
    // lists change in both ways during the update.
    auto addMoves = [=] {
        node->runAction(MoveTo::create(0.5f, {300, 0}));
        other->runAction(MoveTo::create(0.5f, {300, 0}));
    };
    node->runAction(Sequence::create(DelayTime::create(10 * kFrame), CallFunc::create(addMoves)));
    run(10);
    expectAt(node, {0, 0});
    expectAt(other, {0, 0});
    run(1);
    expectAt(node, {10, 0});
    expectAt(other, {10, 0});
    run(29);
    expectAt(other, {300, 0});
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ACallBackCanStopItsNodesActionsAndStartNewOnes) {
    std::vector<int> later;
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateTo::create(0.5f, 90)));
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                         // This also stops the sequence that is making the call.
                                         // The sequence must survive until the call returns, and
                                         // must then not go on to its next part.
                                         node->stopAllActions();
                                         node->runAction(MoveBy::create(0.5f, {30, 0}));
                                     }),
                                     noteFrame(later)));
    run(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    run(30);
    EXPECT_TRUE(later.empty());
    expectAt(node, {30, 0});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ACallBackCanStopAnActionOfAnotherNodeDueLaterInTheSameFrame) {
    Node* node = addNode();
    Node* other = addNode();
    Action* move = nullptr;
    // The call-back takes move by reference because the variable is filled in two lines later,
    // long before frame 30 reads it. This node gets its action first, so it is stepped before the
    // other.
    node->runAction(Sequence::create(DelayTime::create(0.5f),
                                     CallFunc::create([&] { other->stopAction(move); })));
    move = other->runAction(MoveTo::create(1.0f, {60, 0}));
    run(30);
    // Stopped before its step of frame 30.
    expectAt(other, {29, 0});
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    run(30);
    expectAt(other, {29, 0});
}

TEST_F(ActionsTest, ANodeRemovingItselfIsFreedAfterTheFrameAndRunsNothingMore) {
    bool freed = false;
    std::vector<int> after;
    Node* node = ProbeNode::create(&freed);
    scene->addChild(node);
    // An endless action would hold the node for good, so the node can be freed only if its removal
    // drops this one too.
    node->runAction(RepeatForever::create(ScaleTo::create(0.2f, 2)));
    node->runAction(Sequence::create(MoveTo::create(0.5f, {100, 0}), RemoveSelf::create()));
    node->runAction(Sequence::create(DelayTime::create(1.0f), noteFrame(after)));
    run(29);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    run(1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    run(60);
    EXPECT_TRUE(after.empty());
}

TEST_F(ActionsTest, ANodeRemovedByACallBackWhileItsActionsRunIsStoppedWithALogLine) {
    bool freed = false;
    Node* victim = ProbeNode::create(&freed);
    scene->addChild(victim);
    Node* node = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.5f),
                                     CallFunc::create([&] { victim->removeFromParent(); })));
    victim->runAction(MoveTo::create(1.0f, {60, 0}));
    run(29);
    // Copied now, because the victim no longer exists after the next frame.
    const Vec2 before = victim->getPosition();
    trace.clear();
    run(1);
    EXPECT_TRUE(freed);
    ASSERT_EQ(trace.count("log"), 1u);
    EXPECT_NE(trace.ofType("log")[0].str("text").find("unfinished"), std::string::npos);
    EXPECT_NEAR(before.x, 29, 1e-3);
    run(30);
}

TEST_F(ActionsTest, ANodeRemovedBetweenFramesLosesItsActionsAndIsFreed) {
    bool freed = false;
    Node* node = ProbeNode::create(&freed);
    scene->addChild(node);
    node->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.5f, {1, 0}), MoveTo::create(0.5f, {0, 0}))));
    run(10);
    // No frame is being stepped and the pool has already been drained, so the node is freed inside
    // this call, before another run().
    node->removeFromParent();
    EXPECT_TRUE(freed);
    run(10);
}

TEST_F(ActionsTest, TheManagerHoldsTheTargetWhileItsActionsRun) {
    bool freed = false;
    Node* node = ProbeNode::create(&freed);
    scene->addChild(node);
    node->runAction(MoveTo::create(0.5f, {100, 0}));
    // Passing false takes the node out without ending its actions, which leaves the manager as its
    // holder.
    scene->removeChild(node, false);
    run(5);
    EXPECT_FALSE(freed);
    manager()->resumeTarget(node);
    run(30);
    EXPECT_TRUE(freed);
}

// The five are an action already running elsewhere, a null action, a null target, a null part in a
// sequence and a negative duration. Tracing goes on while the echo is off, so the lines can still
// be counted.
TEST_F(ActionsTest, BadRequestsAreRefusedWithOneLogLineEach) {
    setLogEcho(false);
    Node* node = addNode();
    Node* other = addNode();
    MoveTo* move = MoveTo::create(1.0f, {10, 10});
    node->runAction(move);
    trace.clear();
    other->runAction(move);
    manager()->addAction(nullptr, node, false);
    manager()->addAction(MoveTo::create(1, {}), nullptr, false);
    Sequence* withNull =
        Sequence::create(DelayTime::create(0.5f), static_cast<FiniteTimeAction*>(nullptr));
    DelayTime::create(-1);
    setLogEcho(true);
    EXPECT_EQ(trace.count("log"), 5u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    // The null part is left out and the good delay stays, so the sequence lasts 0.5 s.
    EXPECT_FLOAT_EQ(withNull->getDuration(), 0.5f);
    run(60);
    expectAt(node, {10, 10});
}

// Call-backs that stop, remove and start actions on other nodes at random, many per frame,
// grow and shrink the manager's lists while it steps them; the sanitizers watch for
// anything touched after it is gone.
TEST_F(ActionsTest, RandomChurnDuringUpdatesLeavesTheManagerConsistent) {
    setLogEcho(false);
    // A fixed seed makes the same choices on each run, so a failure can be repeated.
    Random random(7);
    // Holds a reference to each node, so one that was removed can still be picked and put back
    // later.
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 60; ++i)
        nodes.emplace_back(addNode());
    int calls = 0;
    // Declared ahead of its body because the loop helper and the body itself both call it. It must
    // be filled in before the first loop is started.
    std::function<FiniteTimeAction*()> churn;
    auto loop = [&](Node* node) {
        node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.02f), churn())));
    };
    churn = [&]() -> FiniteTimeAction* {
        return CallFunc::create([&] {
            ++calls;
            Node* node = nodes[random.next() % nodes.size()].get();
            switch (random.next() % 10) {
            case 0:
                node->stopAllActions();
                break;
            case 1:
                node->removeFromParent();
                break;
            case 2:
                if (!node->getParent()) scene->addChild(node);
                loop(node);
                break;
            default:
                // Seven picks in ten land here. The new action ends in another random call-back,
                // which keeps the churn going.
                node->runAction(
                    Sequence::create(MoveBy::create(random.nextFloat() * 0.1f, {1, 0}), churn()));
            }
        });
    };
    for (auto& node : nodes)
        loop(node.get());
    run(600);
    // More than 16 calls a frame on average, which shows that the churn did not die out.
    EXPECT_GT(calls, 10000);
    for (auto& node : nodes) {
        EXPECT_EQ(node->isRunning(), node->getParent() != nullptr);
        // The remaining call-backs refer to locals of this body, so they must be stopped before it
        // returns.
        node->stopAllActions();
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
    run(1);
    setLogEcho(true);
}

} // namespace
} // namespace engine
