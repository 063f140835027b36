// Engine core: reference counting and the pool, geometry, the trace's JSON, the random source
// and the main-thread queue.
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Trace.h"
#include "tests/support/TraceText.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

// Checks the engine's core helpers, each test standing alone on one of them. Probe counts
// destructor runs through a caller's int, so the reference tests can see when an object dies, not
// just what its count says. Several subjects are process-wide (the autorelease pool, the trace
// sink and clock, the repeat counters, the main-thread queue), so the tests drain, detach, reset
// or clear what they share. A sink or count left behind would show up in a later test.
struct Probe : Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

TEST(RefTest, PoolReleasesUnclaimedObjectsAndKeepsRetainedOnes) {
    int deaths = 0;
    auto* kept = makeAutoreleased<Probe>(&deaths);
    makeAutoreleased<Probe>(&deaths);
    // The count goes to 2, and the drain gives back the pool's one reference, leaving 1. The
    // unclaimed Probe goes from 1 to 0 and dies in the same drain.
    kept->retain();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(RefTest, ObjectsAddedWhileDrainingWaitForTheNextDrain) {
    int deaths = 0;
    struct Chain : Probe {
        using Probe::Probe;
        // Runs in the middle of the first drain and puts a new Probe into the pool being drained.
        // deaths_ can still be read here because the base destructor, which does the counting,
        // runs after this body.
        ~Chain() override { makeAutoreleased<Probe>(deaths_); }
    };
    makeAutoreleased<Chain>(&deaths);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);
    // The late Probe is still waiting: the first drain did not release what was added during it.
    EXPECT_EQ(AutoreleasePool::instance().size(), 1u);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 2);
}

TEST(RefTest, RefPtrHoldsAndReleases) {
    int deaths = 0;
    auto* probe = new Probe(&deaths);
    {
        RefPtr<Probe> a(probe);
        RefPtr<Probe> b = a;
        // Gives up the reference that came with new. The count was 3 with a and b, so 2 remain,
        // and the object dies when the second of them leaves the block.
        probe->release();
        EXPECT_EQ(probe->referenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

struct RectCase {
    Rect rect;
    Vec2 point;
    bool contains;
};

TEST(GeometryTest, RectContainsPointIncludingEdges) {
    // Far edges count as inside, so {10, 10} is in a 10 by 10 rect at the origin. A rect with zero
    // width or height contains nothing, not even its own origin or a point on its line.
    const RectCase cases[] = {
        {{0, 0, 10, 10}, {5, 5}, true},       {{0, 0, 10, 10}, {10, 10}, true},
        {{0, 0, 10, 10}, {0, 0}, true},       {{0, 0, 10, 10}, {10.01f, 5}, false},
        {{-5, -5, 2, 2}, {-4, -4}, true},     {{0, 0, 0, 0}, {0, 0}, false},
        {{0, 0, 10, 10}, {-0.01f, 5}, false}, {{5, 5, 0, 10}, {5, 6}, false},
    };
    for (const RectCase& c : cases)
        EXPECT_EQ(c.rect.containsPoint(c.point), c.contains) << c.point.x << "," << c.point.y;
}

TEST(GeometryTest, RectIntersection) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.intersectsRect({5, 5, 10, 10}));
    // Touching at a single corner is enough: a ends at (10, 10), where the other rect starts.
    EXPECT_TRUE(a.intersectsRect({10, 10, 1, 1}));
    EXPECT_FALSE(a.intersectsRect({11, 0, 1, 1}));
    EXPECT_FALSE(a.intersectsRect({0, -2, 1, 1}));
}

TEST(GeometryTest, TransformComposesAndInverts) {
    AffineTransform move = AffineTransform::translation(10, 20);
    AffineTransform scale;
    scale.a = 2;
    scale.d = 3;
    const AffineTransform both = move * scale; // scale first, then move
    // (1, 1) scales to (2, 3) and moves to (12, 23). In the other order it would move to (11, 21)
    // and scale to (22, 63).
    EXPECT_EQ(both.apply(Vec2(1, 1)), Vec2(12, 23));
    const Vec2 back = both.inverse().apply(Vec2(12, 23));
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
    // The origin is scaled and moved, but the size is only scaled, from 1 by 1 to 2 by 3.
    EXPECT_EQ(both.apply(Rect(0, 0, 1, 1)), Rect(10, 20, 2, 3));
}

TEST(TraceTest, JsonHasTimeFrameEventAndFieldsInOrder) {
    MemoryTraceSink sink;
    Trace::attach(&sink);
    // The time is rounded to three decimals in the JSON, so 1.23456 comes out as 1.235.
    Trace::setClock(1.23456, 74);
    Trace::emit(TraceEvent("scene")
                    .add("name", "Main_Screen")
                    .add("transition", "fade")
                    .add("duration", 1.0));
    // A quote inside a string gets a backslash, while the two UTF-8 bytes of the accented letter
    // pass through unescaped.
    Trace::emit(TraceEvent("host")
                    .add("args", std::vector<std::string>{"a\"b", "\xc3\xa9"})
                    .add("found", false));
    // A float is written as 0.2, without the digits that widening it to double would bring, and an
    // int gets no decimal point.
    Trace::emit(TraceEvent("music_volume").add("value", 0.2f).add("n", 3));
    Trace::detach(&sink);
    const auto events = sink.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(
        events[0].toJson(),
        R"({"t":1.235,"frame":74,"ev":"scene","name":"Main_Screen","transition":"fade","duration":1.0})");
    EXPECT_EQ(events[1].toJson(),
              R"({"t":1.235,"frame":74,"ev":"host","args":["a\"b","é"],"found":false})");
    EXPECT_EQ(events[2].toJson(),
              R"({"t":1.235,"frame":74,"ev":"music_volume","value":0.2,"n":3})");
    // The clock is static and outlives this test, so it goes back to zero.
    Trace::setClock(0, 0);
}

// A line that comes again and again is written once, then its repeats are counted: said every
// hundredth and when the run ends, after which the next run says it in full again.
TEST(LogTest, RepeatedLinesAreSaidOnceThenCounted) {
    MemoryTraceSink sink;
    Trace::attach(&sink);
    setLogEcho(false);
    // Call 0 is written in full and the other 249 are repeats: counts are said at i = 100 and i =
    // 200, leaving 49. The input line comes at i = 0, 100 and 200, so it has 2 repeats. The two
    // lines are counted apart, and neither ends the other's run.
    for (int i = 0; i < 250; ++i) {
        logRepeating("cannot write %s: %s", "a.xml", "No space left on device");
        if (i % 100 == 0) debugLogRepeating("input: touch moved dropped");
    }
    log("cannot write a.xml: No space left on device");
    std::vector<std::string> expected = {
        "cannot write a.xml: No space left on device",
        "input: touch moved dropped",
        "cannot write a.xml: No space left on device (repeated 100 more times)",
        "cannot write a.xml: No space left on device (repeated 100 more times)",
        "cannot write a.xml: No space left on device",
    };
    EXPECT_EQ(logTexts(sink), expected) << "a plain log line is never held back";
    sayRepeatCounts();
    expected.push_back("cannot write a.xml: No space left on device (repeated 49 more times)");
    expected.push_back("input: touch moved dropped (repeated 2 more times)");
    EXPECT_EQ(logTexts(sink), expected);
    // The call above already ended both runs, so this one adds no line.
    sayRepeatCounts();
    logRepeating("cannot write %s: %s", "a.xml", "No space left on device");
    expected.push_back("cannot write a.xml: No space left on device");
    EXPECT_EQ(logTexts(sink), expected) << "nothing left to say, and a new run starts afresh";
    // Ends the run just begun, so that no count carries over into another test.
    sayRepeatCounts();
    setLogEcho(true);
    Trace::detach(&sink);
}

TEST(TraceTest, NothingIsEmittedWithoutASink) {
    // Holds only if the tests before this one detached their sinks.
    EXPECT_FALSE(Trace::enabled());
    MemoryTraceSink sink;
    Trace::attach(&sink);
    EXPECT_TRUE(Trace::enabled());
    log("hello %d", 7);
    Trace::detach(&sink);
    EXPECT_FALSE(Trace::enabled());
    log("unseen");
    ASSERT_EQ(sink.count("log"), 1u);
    EXPECT_EQ(sink.ofType("log")[0].str("text"), "hello 7");
}

TEST(TraceTest, NumbersKeepADecimalPoint) {
    EXPECT_EQ(jsonNumber(1), "1.0");
    EXPECT_EQ(jsonNumber(0.914f), "0.914");
    EXPECT_EQ(jsonNumber(-2.5), "-2.5");
    EXPECT_EQ(jsonQuote("a\nb\x01"), "\"a\\nb\\u0001\"");
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        // One differing draw in the hundred is enough, since two seeds may agree on a single value
        // by chance.
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
    for (int i = 0; i < 1000; ++i) {
        const float f = a.nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST(MainThreadQueueTest, TasksFromOtherThreadsRunOnDrainInOrderPerThread) {
    MainThreadQueue& queue = MainThreadQueue::instance();
    // The queue is shared by the whole process, so leftovers would spoil the exact count below.
    queue.clear();
    // One list per posting thread. The tasks that fill them run inside drain() on this thread, so
    // the lists need no lock.
    std::vector<int> seen[4];
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each task copies t and i, because both are gone or changed by the time it runs.
            for (int i = 0; i < 500; ++i)
                queue.post([&, t, i] { seen[t].push_back(i); });
        });
    // Joining first makes the pending count exact: 4 threads with 500 tasks each give 2000.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(queue.pending(), 2000u);
    queue.drain();
    // How the four threads interleave is left open; just the order within each thread is checked.
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), 500u);
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(s[i], i);
    }
    EXPECT_EQ(queue.pending(), 0u);
}

} // namespace
} // namespace engine
