// The feedback of a pick: a sparkle at the decoration with its sound every time, and a praise
// clip drawn from the seeded random source at most once every 5 s.
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "game/stages/view_3.h"
#include "tests/game/view3_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST_F(View3Test, EveryPickSparklesAtItsDecoration) {
    enterStage();
    openCategory(3);
    trace.clear();
    pick(2);
    EXPECT_TRUE(stage->sparkle_fx->isActive());
    EXPECT_EQ(stage->sparkle_fx->getPosition(), stage->decorations[3]->getPosition());
    EXPECT_EQ(countEffect("particle_sparkle.mp3"), 1u);
    EXPECT_EQ(praises().size(), 1u);
}

TEST_F(View3Test, TwoPicksOneSecondApartGetOnePraise) {
    enterStage();
    openCategory(1);
    trace.clear();
    pick(1);
    advance(1.0 - kGate);
    pick(2);
    EXPECT_EQ(countEffect("particle_sparkle.mp3"), 2u);
    EXPECT_EQ(praises().size(), 1u);
    EXPECT_TRUE(stage->voice_busy);
}

TEST_F(View3Test, APickFiveSecondsAfterThePraiseGetsANewOne) {
    enterStage();
    openCategory(1);
    trace.clear();
    pick(1);
    advance(4.0 - kGate);
    pick(2);
    EXPECT_EQ(praises().size(), 1u) << "4 s after the praise";
    advance(1.1 - kGate);
    EXPECT_FALSE(stage->voice_busy);
    pick(3);
    EXPECT_EQ(praises().size(), 2u) << "5.1 s after the praise";
    EXPECT_EQ(countEffect("particle_sparkle.mp3"), 3u);
}

TEST_F(View3Test, ASeedReplaysTheSameClips) {
    const auto clipsWith = [this](uint32_t seed) {
        enterStage();
        engine::Random::shared().seed(seed);
        openCategory(1);
        trace.clear();
        for (int j = 1; j <= 6; ++j) {
            pick(j);
            advance(5.2 - kGate);
        }
        return praises();
    };
    const Strings first = clipsWith(7);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(clipsWith(7), first);
    // Over a few seeds more than one clip comes up: the clip is drawn, not fixed.
    Strings seen = first;
    for (uint32_t seed : {8u, 9u, 10u})
        for (const std::string& clip : clipsWith(seed))
            seen.push_back(clip);
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1);
}

} // namespace
