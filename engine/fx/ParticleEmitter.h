// ParticleEmitter: the particle simulation of one system, free of nodes and drawing:
// emission at a rate for a duration, then motion, size, colour and rotation over each
// particle's life. Variance comes from the shared random source, so seeded runs repeat.
#pragma once

#include "engine/fx/ParticleConfig.h"

#include <vector>

namespace engine {

struct Particle {
    // Position in the system's space, relative to `origin`.
    Vec2 pos;
    // Free mode: the system's origin in world space when the particle was emitted.
    Vec2 origin;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode (radians).
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

class ParticleEmitter {
  public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleConfig config);

    const ParticleConfig& config() const { return config_; }
    // Emits for `dt` seconds (new particles start at `origin`, the system's world origin),
    // then ages and moves every particle; dead ones are dropped.
    void update(float dt, Vec2 origin);
    // No new particles; living ones finish their lives.
    void stop();
    // Drops every particle and starts emitting from the beginning of the duration.
    void reset();
    bool isActive() const { return active_; }
    float elapsed() const { return elapsed_; }

    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }
    int totalParticles() const { return config_.maxParticles; }
    // Living particles beyond a smaller total are dropped.
    void setTotalParticles(int total);
    float emissionRate() const { return config_.emissionRate; }
    void setEmissionRate(float rate) { config_.emissionRate = rate; }
    float duration() const { return config_.duration; }
    void setDuration(float duration) { config_.duration = duration; }

  private:
    void emit(float dt, Vec2 origin);
    void addParticle(Vec2 origin);
    void initGravity(Particle& p);
    void initRadius(Particle& p, float life);
    void step(Particle& p, float dt) const;

    ParticleConfig config_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

} // namespace engine
