// The feedback of a pick: a sparkle at the decoration with its sound every time, and a praise
// clip drawn from the seeded random source at most once every 5 s.
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/stages/view_3.h"
#include "tests/game/stages/view3_fixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST_F(View3Test, EveryPickSparklesAtItsDecoration) {
    enterStage();
    openCategory(3);
    trace.clear();
    tap(choiceAt(2).x, choiceAt(2).y);
    EXPECT_TRUE(stage->sparkle_fx->isActive());
    EXPECT_EQ(stage->sparkle_fx->getPosition(), stage->decorations[3]->getPosition());
    EXPECT_EQ(countEffect("particle_sparkle.mp3"), 1u);
    EXPECT_EQ(praises().size(), 1u);
}

TEST_F(View3Test, TwoPicksOneSecondApartGetOnePraise) {
    enterStage();
    openCategory(1);
    trace.clear();
    const double gate = pick(1);
    advance(1.0 - gate);
    pick(2);
    EXPECT_EQ(countEffect("particle_sparkle.mp3"), 2u);
    EXPECT_EQ(praises().size(), 1u);
    EXPECT_TRUE(stage->voice_busy);
}

TEST_F(View3Test, APickFiveSecondsAfterThePraiseGetsANewOne) {
    enterStage();
    openCategory(1);
    trace.clear();
    const double gate = pick(1);
    advance(4.0 - gate);
    const double again = pick(2);
    EXPECT_EQ(praises().size(), 1u) << "4 s after the praise";
    advance(1.1 - again);
    EXPECT_FALSE(stage->voice_busy);
    pick(3);
    EXPECT_EQ(praises().size(), 2u) << "5.1 s after the praise";
    EXPECT_EQ(countEffect("particle_sparkle.mp3"), 3u);
}

// The clip is the engine's random number modulo 6, plus 1, into the table of six.
TEST_F(View3Test, TheClipIsDrawnFromTheSeededSource) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        enterStage();
        openCategory(1);
        trace.clear();
        engine::Random::shared().seed(seed);
        pick(1);
        engine::Random expected(seed);
        EXPECT_EQ(praises(), Strings{kPraiseClips[expected.next() % 6 + 1]});
    }
}

// With sparkles drawing on the same source between praises, a seed still replays its clips.
TEST_F(View3Test, ASeedReplaysTheSameClips) {
    const auto clipsWith = [this](uint32_t seed) {
        enterStage();
        engine::Random::shared().seed(seed);
        openCategory(1);
        trace.clear();
        for (int j = 1; j <= 3; ++j) {
            advance(5.1 - pick(j));
        }
        return praises();
    };
    const Strings first = clipsWith(7);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(clipsWith(7), first);
}

} // namespace
