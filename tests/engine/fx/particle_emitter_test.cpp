// Tests of the particle simulation: emission rate, total, duration, stop and reset, and the
// motion, size and colour of particles in both emitter modes.
#include "engine/fx/ParticleEmitter.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::ParticleConfig;
using engine::ParticleEmitter;
using engine::Vec2;

namespace {

// One fixed step for all updates, so the results don't depend on real time.
constexpr float kFrame = 1.0f / 60;

// A steady emitter: 20 particles a second living 1 s, no variance.
ParticleConfig steady() {
    // The limit of 100 is far above the 20 alive at once, so it never holds emission back. The
    // duration stays at its default, which is endless.
    ParticleConfig c;
    c.maxParticles = 100;
    c.emissionRate = 20;
    c.lifespan = 1;
    return c;
}

void run(ParticleEmitter& e, float seconds, Vec2 origin = {}) {
    // 0.5 s is 30 frames. Rounding matters: if the float division came out just under 30,
    // truncation would lose a frame.
    for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i)
        e.update(kFrame, origin);
}

TEST(ParticleEmitter, EmitsAtItsRateUntilLivesBalance) {
    ParticleEmitter e(steady());
    run(e, 0.5f);
    EXPECT_NEAR(double(e.particleCount()), 10, 1);
    run(e, 2);
    // Born at 20/s, each living 1 s: about 20 alive at any time.
    EXPECT_NEAR(double(e.particleCount()), 20, 1);
}

TEST(ParticleEmitter, NeverExceedsTheTotal) {
    ParticleConfig c = steady();
    c.maxParticles = 7;
    // At 1000 a second, the first frame alone is due about 16 particles, more than the 7 allowed.
    c.emissionRate = 1000;
    ParticleEmitter e(c);
    run(e, 0.5f);
    EXPECT_EQ(e.particleCount(), 7u);
    e.setTotalParticles(3);
    // Lowering the total removes the surplus at once, without waiting for an update.
    EXPECT_EQ(e.particleCount(), 3u);
    run(e, 0.1f);
    EXPECT_EQ(e.particleCount(), 3u);
}

TEST(ParticleEmitter, FiniteDurationStopsEmissionAndLivingParticlesFinish) {
    ParticleConfig c = steady();
    c.duration = 0.5f;
    ParticleEmitter e(c);
    // Emission ends at 0.5 s with about 10 alive. At 1.1 s those born in the first 0.1 s are gone,
    // and at 1.9 s even the last ones, which die at about 1.5 s.
    run(e, 0.6f);
    EXPECT_FALSE(e.isActive());
    const size_t alive = e.particleCount();
    EXPECT_GT(alive, 5u);
    run(e, 0.5f);
    EXPECT_GT(e.particleCount(), 0u);
    EXPECT_LT(e.particleCount(), alive);
    run(e, 0.8f);
    EXPECT_EQ(e.particleCount(), 0u);
}

TEST(ParticleEmitter, EndlessDurationKeepsEmitting) {
    ParticleEmitter e(steady());
    // 7200 updates, enough for a slow drift in the count or a hidden time limit to show.
    run(e, 120);
    EXPECT_TRUE(e.isActive());
    EXPECT_NEAR(double(e.particleCount()), 20, 1);
}

TEST(ParticleEmitter, StopLetsLivingParticlesFinish) {
    ParticleEmitter e(steady());
    run(e, 1);
    e.stop();
    const size_t alive = e.particleCount();
    ASSERT_GT(alive, 0u);
    // Half a second after the stop, the older half of the roughly 20 particles has died; after 1.1
    // s all have passed their 1 s lifespan.
    run(e, 0.5f);
    EXPECT_LT(e.particleCount(), alive);
    EXPECT_GT(e.particleCount(), 0u);
    run(e, 0.6f);
    EXPECT_EQ(e.particleCount(), 0u);
}

TEST(ParticleEmitter, ResetRestartsEmissionFromTheStart) {
    ParticleConfig c = steady();
    c.duration = 0.25f;
    ParticleEmitter e(c);
    // Stopped before its first update, the emitter has produced nothing, so whatever appears later
    // is due to reset().
    e.stop();
    run(e, 1);
    EXPECT_EQ(e.particleCount(), 0u);
    e.reset();
    EXPECT_TRUE(e.isActive());
    run(e, 0.2f);
    EXPECT_NEAR(double(e.particleCount()), 4, 1);
    // A reset in the middle drops what is alive and starts the duration over.
    e.reset();
    // Checked before any update, so the particles are dropped by reset() itself.
    EXPECT_EQ(e.particleCount(), 0u);
    // 0.4 s have now run since the first reset, more than the duration of 0.25 s. The emitter is
    // still active only because the second reset put its clock back to zero; at 0.3 s it stops.
    run(e, 0.2f);
    EXPECT_TRUE(e.isActive());
    run(e, 0.1f);
    EXPECT_FALSE(e.isActive());
}

TEST(ParticleEmitter, GravityModeMovesAlongTheAngleAndFalls) {
    ParticleConfig c = steady();
    // With a limit of one and a very high rate, the particle is born in the first update and holds
    // the only place, so particles()[0] stays the same particle for its whole life.
    c.maxParticles = 1;
    c.emissionRate = 1000;
    c.angle = 0;
    c.speed = 100;
    c.gravity = {0, -50};
    ParticleEmitter e(c);
    e.update(kFrame, {});
    run(e, 0.5f);
    ASSERT_EQ(e.particleCount(), 1u);
    const engine::Particle& p = e.particles()[0];
    // The first update plus 30 more make about 0.517 s: x is near 51.7 and y near -6.7. The
    // tolerances leave room for the moment of birth within the first frame and for stepwise
    // integration.
    const float t = 0.5f + kFrame;
    EXPECT_NEAR(p.pos.x, 100 * t, 2);
    EXPECT_NEAR(p.pos.y, -0.5f * 50 * t * t, 1.5f);
}

TEST(ParticleEmitter, RadiusModeSpiralsFromMaxToMinRadius) {
    ParticleConfig c = steady();
    c.mode = ParticleConfig::EmitterMode::Radius;
    c.maxParticles = 1;
    c.emissionRate = 1000;
    c.lifespan = 2;
    c.maxRadius = 200;
    c.minRadius = 0;
    c.rotatePerSecond = 90;
    ParticleEmitter e(c);
    e.update(kFrame, {});
    EXPECT_NEAR(e.particles()[0].pos.length(), 200, 2);
    // After 1 s of a 2 s life the radius is halfway from 200 to 0.
    run(e, 1);
    const engine::Particle& p = e.particles()[0];
    EXPECT_NEAR(p.pos.length(), 100, 2);
    // A quarter turn a second: from (-200, 0) at angle 0 to about (0, -100).
    EXPECT_NEAR(p.pos.x, 0, 3);
    EXPECT_NEAR(p.pos.y, -100, 3);
}

TEST(ParticleEmitter, SizeColourAndRotationMoveToTheirFinishValues) {
    ParticleConfig c = steady();
    c.maxParticles = 1;
    c.emissionRate = 1000;
    c.lifespan = 1;
    c.startSize = 40;
    c.finishSize = 0;
    c.startColor = {1, 0, 0, 1};
    c.finishColor = {0, 0, 1, 0};
    c.rotationEnd = 90;
    ParticleEmitter e(c);
    e.update(kFrame, {});
    // Half of the 1 s life has passed, so each value lies midway: size 40 to 0 gives 20, red 1 to
    // 0 gives 0.5, and rotation 0 to 90 gives 45.
    run(e, 0.5f);
    const engine::Particle& p = e.particles()[0];
    EXPECT_NEAR(p.size, 20, 1);
    EXPECT_NEAR(p.color.r, 0.5, 0.03);
    EXPECT_NEAR(p.color.b, 0.5, 0.03);
    EXPECT_NEAR(p.color.a, 0.5, 0.03);
    EXPECT_NEAR(p.rotation, 45, 2);
}

TEST(ParticleEmitter, VarianceComesFromTheSeededSharedSource) {
    ParticleConfig c = steady();
    c.angleVariance = 180;
    c.speed = 50;
    c.speedVariance = 40;
    c.sourcePositionVariance = {20, 20};
    auto positions = [&] {
        // Seeding comes before the emitter is built, so both runs draw the same numbers in the
        // same order. Other code that drew from the shared source in between would break the
        // match.
        engine::Random::shared().seed(42);
        ParticleEmitter e(c);
        run(e, 0.5f);
        std::vector<float> out;
        for (const engine::Particle& p : e.particles())
            out.push_back(p.pos.x + p.pos.y);
        return out;
    };
    const std::vector<float> first = positions();
    EXPECT_EQ(first, positions());
    ASSERT_GE(first.size(), 2u);
    EXPECT_NE(first[0], first[1]);
}

TEST(ParticleEmitter, ParticlesRememberTheOriginTheyWereEmittedAt) {
    ParticleEmitter e(steady());
    // About 4 particles are born at x = 10. In 0.4 s none reaches its 1 s lifespan, so the number
    // that still has this origin must equal the early count exactly.
    run(e, 0.2f, {10, 0});
    const size_t early = e.particleCount();
    run(e, 0.2f, {500, 0});
    ASSERT_GT(e.particleCount(), early);
    size_t atStart = 0;
    for (const engine::Particle& p : e.particles())
        atStart += p.origin.x == 10 ? 1 : 0;
    EXPECT_EQ(atStart, early);
}

} // namespace
