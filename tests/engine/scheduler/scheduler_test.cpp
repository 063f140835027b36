// Scheduler: one-shot keys, repeats, pausing and changes made from inside callbacks, driven
// in fixed 1/60 s frames with plain addresses as targets, then through nodes and the
// Director's frame loop.
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// One sixtieth has no exact float value, so thirty of them added up need not give exactly 0.5. The
// tests still expect whole frames, such as 0.5 s on frame 30.
constexpr float kFrame = 1.0f / 60;

// Drives a scheduler frame by frame; `frame` is the number of the frame being run (from 1).
class SchedulerTest : public ::testing::Test {
  protected:
    // The number goes up before the update, so a callback that reads `frame` sees the frame it
    // runs in, the first being 1.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scheduler.update(kFrame);
        }
    }
    // A one-shot that notes the frame it ran in.
    std::function<void()> note(std::vector<int>& frames) {
        // The frame is read when the callback runs, not when it is made. The list is held by
        // reference and must outlive the pending callback.
        return [this, &frames] { frames.push_back(frame); };
    }

    Scheduler scheduler;
    int frame = 0;
    // The scheduler tests need targets that differ, nothing more: the addresses of these two ints
    // serve as identities, and their values are not used.
    int targetA = 0, targetB = 0;
    const void* a = &targetA;
    const void* b = &targetB;
};

// A delay and the frame it must run on. PrintTo makes a case read as "0.5 s" in the test output
// instead of as raw bytes.
struct OnceCase {
    float delay;
    int frame;
    friend void PrintTo(const OnceCase& c, std::ostream* os) { *os << c.delay << " s"; }
};

class SchedulerOnceTiming : public SchedulerTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(SchedulerOnceTiming, RunsOnceOnTheFirstFrameAtOrAfterItsDelay) {
    std::vector<int> ran;
    scheduler.scheduleOnce(a, "touch_On", note(ran), GetParam().delay, false);
    // Runs two seconds past the expected frame, so a second run of the callback would show up in
    // the list.
    run(GetParam().frame + 120);
    EXPECT_EQ(ran, std::vector<int>{GetParam().frame});
    EXPECT_FALSE(scheduler.isScheduled(a, "touch_On"));
}

// One frame lasts about 0.0167 s, so 0.01 s is reached on frame 1 and 0.02 s on frame 2. The 100 s
// row, due on frame 6000, would show rounding errors that add up from frame to frame.
INSTANTIATE_TEST_SUITE_P(Delays, SchedulerOnceTiming,
                         ::testing::Values(OnceCase{0.0f, 1}, OnceCase{kFrame, 1},
                                           OnceCase{0.01f, 1}, OnceCase{0.02f, 2},
                                           OnceCase{0.5f, 30}, OnceCase{0.7f, 42},
                                           OnceCase{0.8f, 48}, OnceCase{1.0f, 60},
                                           OnceCase{1.2f, 72}, OnceCase{2.5f, 150},
                                           OnceCase{6.5f, 390}, OnceCase{100.0f, 6000}),
                         PrintedName());

// The first request is due on frame 30. Had the second replaced it, the run would come on frame
// 40; had the third, on frame 16. Both are turned down with false.
TEST_F(SchedulerTest, AKeyScheduledAgainWhilePendingKeepsTheFirstTimeAndRunsOnce) {
    std::vector<int> ran;
    EXPECT_TRUE(scheduler.scheduleOnce(a, "touch_On", note(ran), 0.5f, false));
    run(10);
    EXPECT_FALSE(scheduler.scheduleOnce(a, "touch_On", note(ran), 0.5f, false));
    EXPECT_FALSE(scheduler.scheduleOnce(a, "touch_On", note(ran), 0.1f, false));
    run(100);
    EXPECT_EQ(ran, std::vector<int>{30});
}

// The same key on two targets makes two entries: 0.25 s for `b` gives frame 15 and doesn't disturb
// frame 30 for `a`.
TEST_F(SchedulerTest, KeysAreKeptApartPerTarget) {
    std::vector<int> ranA, ranB;
    scheduler.scheduleOnce(a, "next_View", note(ranA), 0.5f, false);
    EXPECT_TRUE(scheduler.scheduleOnce(b, "next_View", note(ranB), 0.25f, false));
    run(60);
    EXPECT_EQ(ranA, std::vector<int>{30});
    EXPECT_EQ(ranB, std::vector<int>{15});
}

TEST_F(SchedulerTest, AKeyIsFreeAgainOnceItHasRunEvenFromItsOwnCallback) {
    std::vector<int> ran;
    std::function<void()> again = [&] {
        ran.push_back(frame);
        // The key is already released while its callback runs, which is what lets the callback
        // schedule itself again under the same key.
        EXPECT_FALSE(scheduler.isScheduled(a, "touch_On"));
        // The list has grown before this check, so the first and second runs schedule another and
        // the third does not. Without that stop, frame 120 would follow within the 200 frames.
        if (ran.size() < 3) {
            EXPECT_TRUE(scheduler.scheduleOnce(a, "touch_On", again, 0.5f, false));
        }
    };
    scheduler.scheduleOnce(a, "touch_On", again, 0.5f, false);
    run(200);
    EXPECT_EQ(ran, (std::vector<int>{30, 60, 90}));
}

// Cancelled on frame 20 and scheduled anew, the callback needs 30 more frames and runs on frame
// 50. A run on frame 30 would mean the old entry had survived.
TEST_F(SchedulerTest, ACancelledKeyNeverRunsAndCanBeScheduledAnew) {
    std::vector<int> ran;
    scheduler.scheduleOnce(a, "touch_On", note(ran), 0.5f, false);
    run(20);
    scheduler.unschedule(a, "touch_On");
    EXPECT_FALSE(scheduler.isScheduled(a, "touch_On"));
    EXPECT_TRUE(scheduler.scheduleOnce(a, "touch_On", note(ran), 0.5f, false));
    run(100);
    EXPECT_EQ(ran, std::vector<int>{50});
}

// The order of the calls goes against both the target order and the key names, and the last is a
// repeat that runs once. The result 2, 1, 3 therefore follows from the order of scheduling alone.
TEST_F(SchedulerTest, CallbacksDueInOneFrameRunInTheOrderTheyWereScheduled) {
    std::vector<int> order;
    scheduler.scheduleOnce(
        b, "second", [&] { order.push_back(2); }, 0.5f, false);
    scheduler.scheduleOnce(
        a, "first", [&] { order.push_back(1); }, 0.5f, false);
    scheduler.schedule(
        a, "third", [&](float) { order.push_back(3); }, 0, 0, 0.5f, false);
    run(30);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

// The arguments of one schedule() call, the number of frames to run and the frames on which the
// callback must have run.
struct RepeatCase {
    const char* name;
    float interval;
    uint32_t repeat;
    float delay;
    int frames;
    std::vector<int> expected;
    friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
};

class SchedulerRepeat : public SchedulerTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(SchedulerRepeat, RunsOnItsIntervalGridAfterTheFirstDelay) {
    const RepeatCase& c = GetParam();
    std::vector<int> ran;
    scheduler.schedule(
        a, "tick", [&](float) { ran.push_back(frame); }, c.interval, c.repeat, c.delay, false);
    run(c.frames);
    EXPECT_EQ(ran, c.expected);
    // Repeats with a limit must be used up by the end of the row's frames and leave no entry
    // behind; an endless one stays scheduled.
    EXPECT_EQ(scheduler.isScheduled(a, "tick"), c.repeat == Scheduler::kRepeatForever);
}

// A delay of 2 s gives frame 120, then 0.2 s steps of 12 frames. An interval of 0 means each
// frame, and a delay of 0 makes the first run wait a full interval. The repeat count leaves out
// the first run: 2 gives the three runs on 6, 12 and 18.
INSTANTIATE_TEST_SUITE_P(
    Schedules, SchedulerRepeat,
    ::testing::Values(
        RepeatCase{"EveryFifthOfASecondAfterTwo",
                   0.2f,
                   Scheduler::kRepeatForever,
                   2.0f,
                   160,
                   {120, 132, 144, 156}},
        RepeatCase{"EveryFrame", 0, Scheduler::kRepeatForever, 0, 4, {1, 2, 3, 4}},
        RepeatCase{"EveryFrameAfterADelay", 0, Scheduler::kRepeatForever, 0.05f, 5, {3, 4, 5}},
        RepeatCase{"NoDelayWaitsOneInterval", 0.5f, Scheduler::kRepeatForever, 0, 95, {30, 60, 90}},
        RepeatCase{"RepeatCountsRunsAfterTheFirst", 0.1f, 2, 0, 100, {6, 12, 18}},
        RepeatCase{"RepeatZeroRunsOnce", 0.1f, 0, 1.0f, 200, {60}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first run is told the whole delay of 1 s, the others the interval of 0.5 s. The third falls
// on frame 120, the last one run here. The tolerance covers the rounding of summed frame times.
TEST_F(SchedulerTest, ARepeatIsToldTheTimeSinceItsPreviousRun) {
    std::vector<float> given;
    scheduler.schedule(
        a, "tick", [&](float dt) { given.push_back(dt); }, 0.5f, 2, 1.0f, false);
    run(120);
    ASSERT_EQ(given.size(), 3u);
    EXPECT_NEAR(given[0], 1.0f, 1e-4);
    EXPECT_NEAR(given[1], 0.5f, 1e-4);
    EXPECT_NEAR(given[2], 0.5f, 1e-4);
}

TEST_F(SchedulerTest, ReschedulingAPendingRepeatChangesOnlyItsInterval) {
    std::vector<int> ran;
    auto tick = [&](float) { ran.push_back(frame); };
    scheduler.schedule(a, "tick", tick, 0.5f, Scheduler::kRepeatForever, 0, false);
    run(30);
    // The first run came on frame 30, so the new interval of 0.25 s, or 15 frames, gives 45 and
    // 60. The count of 1 shows that the entry was changed, not doubled.
    scheduler.schedule(a, "tick", tick, 0.25f, Scheduler::kRepeatForever, 0, false);
    run(30);
    EXPECT_EQ(ran, (std::vector<int>{30, 45, 60}));
    EXPECT_EQ(scheduler.count(), 1u);
}

// `a` has counted 30 of its 60 frames when it is paused. The 100 frames of the pause don't count,
// so it resumes after frame 130 and runs on 160, while `b` runs on 60 as usual.
TEST_F(SchedulerTest, APausedTargetKeepsItsProgressUntilResumed) {
    std::vector<int> ranA, ranB;
    scheduler.scheduleOnce(a, "touch_On", note(ranA), 1.0f, false);
    scheduler.scheduleOnce(b, "touch_On", note(ranB), 1.0f, false);
    run(30);
    scheduler.pauseTarget(a);
    run(100);
    EXPECT_TRUE(ranA.empty());
    scheduler.resumeTarget(a);
    run(100);
    EXPECT_EQ(ranA, std::vector<int>{160});
    EXPECT_EQ(ranB, std::vector<int>{60});
}

TEST_F(SchedulerTest, CallbacksOfATargetNotYetRunningWaitForItsResume) {
    std::vector<int> ran;
    scheduler.scheduleOnce(a, "first_effect", note(ran), 0.5f, true);
    // The last argument is false here, yet the target stays paused from the call before:
    // scheduling one more callback doesn't resume it. Both start counting after frame 50 and run
    // on frame 80.
    scheduler.scheduleOnce(a, "enableKeypad", note(ran), 0.5f, false);
    EXPECT_TRUE(scheduler.isTargetPaused(a));
    run(50);
    scheduler.resumeTarget(a);
    run(30);
    EXPECT_EQ(ran, (std::vector<int>{80, 80}));
}

TEST_F(SchedulerTest, UnschedulingAllOfATargetForgetsItsPausedMark) {
    std::vector<int> ran;
    scheduler.pauseTarget(a);
    // Drops the pause along with the callbacks, though there are none. With the mark left in
    // place, the callback scheduled next would not run on frame 6.
    scheduler.unscheduleAllForTarget(a);
    EXPECT_FALSE(scheduler.isTargetPaused(a));
    scheduler.scheduleOnce(a, "touch_On", note(ran), 0.1f, false);
    run(6);
    EXPECT_EQ(ran, std::vector<int>{6});
}

// "start" runs on frame 30. What it adds without a delay runs first on 31, not within the same
// update, and 0.5 s from there is frame 60. The repeat notes negative numbers to be told apart and
// runs twice, on 31 and 32.
TEST_F(SchedulerTest, CallbacksScheduledDuringAnUpdateStartCountingNextFrame) {
    std::vector<int> ran;
    scheduler.scheduleOnce(
        a, "start",
        [&] {
            scheduler.scheduleOnce(a, "now", note(ran), 0, false);
            scheduler.scheduleOnce(b, "later", note(ran), 0.5f, false);
            scheduler.schedule(
                b, "tick", [&](float) { ran.push_back(-frame); }, 0, 1, 0, false);
        },
        0.5f, false);
    run(100);
    EXPECT_EQ(ran, (std::vector<int>{31, -31, -32, 60}));
}

// Each row unschedules something from inside the first callback due on frame 30; `b`'s
// callback, due the same frame but later in order, must then not run.
struct UnscheduleCase {
    const char* name;
    std::function<void(Scheduler&, const void* a, const void* b)> act;
    // True for the rows that touch only `a`: removing the running callback or its target must not
    // cost `b` its turn in that frame.
    bool laterRuns;
    friend void PrintTo(const UnscheduleCase& c, std::ostream* os) { *os << c.name; }
};

class SchedulerUnscheduleDuringUpdate : public SchedulerTest,
                                        public ::testing::WithParamInterface<UnscheduleCase> {};

TEST_P(SchedulerUnscheduleDuringUpdate, IsSafeAndTakesEffectAtOnce) {
    int aRuns = 0;
    std::vector<int> ranB;
    scheduler.schedule(
        a, "tick",
        [&](float) {
            // Counted before the action, which may remove the very callback that is running.
            ++aRuns;
            GetParam().act(scheduler, a, b);
        },
        0.5f, Scheduler::kRepeatForever, 0, false);
    scheduler.scheduleOnce(b, "touch_On", note(ranB), 0.5f, false);
    run(30);
    EXPECT_EQ(ranB.empty(), !GetParam().laterRuns);
    run(60);
    // After 90 frames a callback that is still scheduled has run on 30, 60 and 90; one that was
    // removed has the single run that removed it.
    EXPECT_EQ(aRuns, scheduler.isScheduled(a, "tick") ? 3 : 1);
}

// The last row removes nothing: `b` keeps its callback but, paused before its turn, must not run
// in this frame or later.
INSTANTIATE_TEST_SUITE_P(
    Removals, SchedulerUnscheduleDuringUpdate,
    ::testing::Values(
        UnscheduleCase{"Itself", [](Scheduler& s, auto a, auto) { s.unschedule(a, "tick"); }, true},
        UnscheduleCase{"ItsWholeTarget",
                       [](Scheduler& s, auto a, auto) { s.unscheduleAllForTarget(a); }, true},
        UnscheduleCase{"ALaterKey", [](Scheduler& s, auto, auto b) { s.unschedule(b, "touch_On"); },
                       false},
        UnscheduleCase{"ALaterTarget",
                       [](Scheduler& s, auto, auto b) { s.unscheduleAllForTarget(b); }, false},
        UnscheduleCase{"Everything", [](Scheduler& s, auto, auto) { s.unscheduleAll(); }, false},
        UnscheduleCase{"PausesALaterTarget", [](Scheduler& s, auto, auto b) { s.pauseTarget(b); },
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

// The callback is added and dropped within one update, before it has joined a frame. If the
// removal looked only at entries already being counted, it would run on frame 2.
TEST_F(SchedulerTest, ACallbackScheduledAndCancelledInTheSameUpdateNeverRuns) {
    std::vector<int> ran;
    scheduler.scheduleOnce(
        a, "start",
        [&] {
            scheduler.scheduleOnce(b, "touch_On", note(ran), 0, false);
            scheduler.unscheduleAllForTarget(b);
        },
        0, false);
    run(10);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(scheduler.count(), 0u);
}

TEST_F(SchedulerTest, EmptyCallbacksAreRefusedWithALogLine) {
    MemoryTraceSink sink;
    Trace::attach(&sink);
    // Keeps the expected log lines out of the test output; it is switched back on below, as the
    // setting is not tied to this test.
    setLogEcho(false);
    EXPECT_FALSE(scheduler.scheduleOnce(a, "touch_On", nullptr, 0.5f, false));
    scheduler.schedule(a, "tick", nullptr, 0.5f, 0, 0, false);
    setLogEcho(true);
    Trace::detach(&sink);
    EXPECT_EQ(sink.count("log"), 2u);
    EXPECT_EQ(scheduler.count(), 0u);
    // Calling an empty std::function throws, so an entry that had slipped in would end the test
    // here.
    run(60);
}

// Through nodes and the Director's frame loop, as screens use it.
class NodeTimersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        director->runWithScene(scene);
    }
    // The Director is shared by the tests of the process, so its scene, timers and frame count
    // must not reach the next test.
    void TearDown() override { director->reset(); }
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            director->step(kFrame);
    }
    std::function<void()> note(std::vector<uint64_t>& frames) {
        // The frame number comes from the Director here, not from a counter in the fixture.
        return [this, &frames] { frames.push_back(director->getTotalFrames()); };
    }

    Director* director = Director::getInstance();
    Scene* scene = nullptr;
};

// 0.8 s is 48 frames. Counted from the second request, made after frame 20, the run would come on
// frame 68.
TEST_F(NodeTimersTest, TouchOnScheduledTwiceRunsOnceOnTheFrameOfTheFirstRequest) {
    std::vector<uint64_t> ran;
    Node* layer = addNode();
    layer->scheduleOnce(note(ran), 0.8f, "touch_On");
    run(20);
    layer->scheduleOnce(note(ran), 0.8f, "touch_On");
    run(100);
    EXPECT_EQ(ran, std::vector<uint64_t>{48});
}

TEST_F(NodeTimersTest, ANodeOutsideTheSceneKeepsItsCallbacksUntilItEnters) {
    std::vector<uint64_t> ran;
    Node* node = Node::create();
    // Nothing else owns the node while it is outside the scene, so it is retained for the 40
    // frames; the scene's reference takes over before the release. The 0.5 s start when the node
    // enters, which gives frame 70 and not 30.
    node->retain();
    node->scheduleOnce(note(ran), 0.5f, "first_Effect");
    run(40);
    EXPECT_TRUE(ran.empty());
    scene->addChild(node);
    node->release();
    run(30);
    EXPECT_EQ(ran, std::vector<uint64_t>{70});
}

TEST_F(NodeTimersTest, CallbacksOfARemovedNodeNeverRun) {
    std::vector<uint64_t> ran;
    Node* kept = addNode();
    kept->retain();
    kept->scheduleOnce(note(ran), 0.5f, "next_View");
    addNode()->scheduleOnce(note(ran), 0.5f, "next_View");
    run(10);
    // The two nodes leave by different routes: one alone, the other with all the children. The
    // first is still alive through the extra reference, yet its callback must be gone too.
    kept->removeFromParent();
    scene->removeAllChildren();
    run(60);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(director->getScheduler()->count(), 0u);
    kept->release();
}

// The scene holds the node's reference, so the callback frees the node it belongs to. Both timers
// are due on frame 30 and the removal comes first, so the second must not run even in that same
// frame.
TEST_F(NodeTimersTest, ACallbackMayRemoveAndFreeItsOwnNode) {
    bool ranAfter = false;
    Node* node = addNode();
    node->scheduleOnce([node] { node->removeFromParent(); }, 0.5f, "remove");
    node->schedule([&](float) { ranAfter = true; }, 0, Node::kRepeatForever, 0.5f, "tick");
    run(60);
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
} // namespace engine
