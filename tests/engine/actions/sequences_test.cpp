// Sequences, spawns and repeats: each part timed to the frame, with the time left over from
// one part or loop carried into the next.
#include "tests/engine/actions/actions_fixture.h"

namespace engine::actions_test {
namespace {

// Sequences -------------------------------------------------------------------------------

struct ChainCase {
    // Used as the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // In seconds, one for each delay in the chain; `ends` needs an entry for each of them.
    std::vector<float> durations;
    // The frame on which each part ends.
    std::vector<int> ends;
    // GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of
    // the struct.
    friend void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }
};

class SequenceTiming : public ActionsTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(SequenceTiming, EachPartEndsOnTheFrameTheSumOfDurationsSays) {
    // The callbacks write through a reference to this vector, so it must outlive the frames that
    // are run.
    std::vector<int> ended;
    std::vector<FiniteTimeAction*> parts;
    for (float d : GetParam().durations) {
        parts.push_back(DelayTime::create(d));
        // The callback takes no time of its own, so it notes the very frame on which the delay
        // before it ends.
        parts.push_back(noteFrame(ended));
    }
    Node* node = addNode();
    node->runAction(Sequence::create(parts));
    const int last = GetParam().ends.back();
    // Stopping one frame short catches a chain that ends too early, and the single frame after it
    // one that ends too late. When the last end is frame 1 this runs nothing, and the action must
    // count as running before its first step.
    run(last - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(ended, GetParam().ends);
}

// Each end is the running sum of the durations times 60, rounded up to a whole frame and at least
// 1. Four parts of 0.025 s are 1.5 frames each, so the sums 1.5, 3, 4.5 and 6 give frames 2, 3, 5
// and 6. Rounding each part up by itself would give 2, 4, 6 and 8.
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
    // Frame 60 ends the second part. The last part is relative, so its -100 counts from the x of
    // 100 reached by then and brings the node back to 0 by frame 90.
    run(29);
    expectAt(node, {100, 90});
    run(30);
    expectAt(node, {0, 90});
}

TEST_F(ActionsTest, InstantPartsRunOnTheFrameThePartBeforeThemEnds) {
    Node* node = addNode();
    node->setVisible(false);
    node->runAction(Sequence::create(Show::create(), DelayTime::create(0.5f), Hide::create()));
    run(1);
    EXPECT_TRUE(node->isVisible());
    // This reaches frame 29, the last one inside the half-second delay; Hide is due on frame 30.
    run(28);
    EXPECT_TRUE(node->isVisible());
    run(1);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionsTest, AZeroDurationIntervalCompletesOnItsFirstStep) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0, {40, 60}));
    // One step must both place the node and take the action off the running list.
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
    // At frame 30 the move is done while the scale is halfway from 1 to 2. The note after the
    // spawn must wait for the longer part, until frame 60.
    run(29);
    expectAt(node, {100, 0});
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-4);
    run(30);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(ended, std::vector<int>{60});
}

// Repeats ---------------------------------------------------------------------------------

TEST_F(ActionsTest, RepeatForeverCarriesLeftOverTimeIntoTheNextLoop) {
    std::vector<int> loops;
    Node* node = addNode();
    // Loops of a frame and a half: without the carry every loop would take two frames.
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.025f), noteFrame(loops))));
    // The loops end at 1.5, 3, 4.5, 6, 7.5 and 9 frames, each noted on the next whole frame.
    run(9);
    EXPECT_EQ(loops, (std::vector<int>{2, 3, 5, 6, 8, 9}));
}

TEST_F(ActionsTest, RepeatForeverLoopsDoNotDriftOverManyLoops) {
    std::vector<int> loops;
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(
        MoveTo::create(0.4f, {10, 0}), MoveTo::create(0.4f, {0, 0}), noteFrame(loops))));
    // One loop is 0.8 s, or 48 frames, so 100 loops fill 4800 frames exactly. Rounding errors that
    // added up to a frame would move the last loop or lose it.
    run(4800);
    // Fatal on a mismatch, since front() and back() must not be called on an empty vector.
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
    // Four loops of 1.5 frames end at frame 6, and the rest of the sequence runs on that same
    // frame. The 14 frames after it show that no fifth loop follows.
    run(20);
    EXPECT_EQ(loops, (std::vector<int>{2, 3, 5, 6}));
    EXPECT_EQ(after, std::vector<int>{6});
}

TEST_F(ActionsTest, RepeatForeverOfAnInstantRunsItOnceAFrame) {
    std::vector<int> calls;
    // A loop that takes no time could repeat without end inside one update, so it is held to one
    // run for each frame.
    addNode()->runAction(RepeatForever::create(noteFrame(calls)));
    run(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace engine::actions_test
