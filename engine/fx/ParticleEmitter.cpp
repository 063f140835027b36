// ParticleEmitter: emission and per-particle motion in gravity and radius modes.
#include "engine/fx/ParticleEmitter.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Simulates a bounded pool of particles described by a ParticleConfig. An update first emits new
// particles while the emitter is active, then ages the whole pool, moves the living and removes
// the dead. A new particle draws its start and finish values once and stores the difference as a
// rate per second, so a step mostly adds rates times dt. All draws come from the shared random
// source, so their number and order decide what a given seed produces.
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// A base of 10 with a variance of 2 gives values from about 8 to 12.
float vary(float base, float variance) {
    return base + variance * Random::shared().nextSigned();
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F varyColor(Color4F base, Color4F variance) {
    return {clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
            clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a))};
}

} // namespace

ParticleEmitter::ParticleEmitter(ParticleConfig config) : config_(std::move(config)) {
    particles_.reserve(size_t(config_.maxParticles));
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    if (active_) emit(dt, origin);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            step(p, dt);
            ++i;
            continue;
        }
        // The last particle fills the gap, which avoids shifting the others but does not keep
        // their order. The index stays put so that the moved particle is aged in this same pass.
        p = particles_.back();
        particles_.pop_back();
    }
}

void ParticleEmitter::emit(float dt, Vec2 origin) {
    if (config_.emissionRate > 0) {
        const float interval = 1.0f / config_.emissionRate;
        const size_t total = size_t(config_.maxParticles);
        // Time is not saved up while the pool is full, so a long full spell is not followed by a
        // burst.
        if (particles_.size() < total) emitCounter_ += dt;
        // At 50 per second the interval is 0.02, so a step of 0.05 adds two particles and carries
        // about 0.01 over to the next update.
        while (particles_.size() < total && emitCounter_ > interval) {
            addParticle(origin);
            emitCounter_ -= interval;
        }
    }
    elapsed_ += dt;
    // The infinite duration is -1 and needs its own test, or it would count as already over.
    if (config_.duration != ParticleConfig::kInfinite && config_.duration < elapsed_) stop();
}

void ParticleEmitter::addParticle(Vec2 origin) {
    Particle& p = particles_.emplace_back();
    const float life = std::max(0.0f, vary(config_.lifespan, config_.lifespanVariance));
    p.timeToLive = life;
    // A particle that lives no time at all never reaches its finish values.
    const float span = life > 0 ? life : 1.0f;
    // Positions are relative to the origin kept beside them. Radius mode overwrites this one in
    // initRadius.
    p.pos = {config_.sourcePositionVariance.x * Random::shared().nextSigned(),
             config_.sourcePositionVariance.y * Random::shared().nextSigned()};
    p.origin = origin;

    p.color = varyColor(config_.startColor, config_.startColorVariance);
    const Color4F end = varyColor(config_.finishColor, config_.finishColorVariance);
    // A channel going from 1 to 0 over a life of 2 seconds gets a rate of -0.5.
    p.deltaColor = {(end.r - p.color.r) / span, (end.g - p.color.g) / span,
                    (end.b - p.color.b) / span, (end.a - p.color.a) / span};

    p.size = std::max(0.0f, vary(config_.startSize, config_.startSizeVariance));
    const float endSize =
        config_.finishSize == ParticleConfig::kSameSize
            ? p.size
            : std::max(0.0f, vary(config_.finishSize, config_.finishSizeVariance));
    p.deltaSize = (endSize - p.size) / span;

    p.rotation = vary(config_.rotationStart, config_.rotationStartVariance);
    p.deltaRotation = (vary(config_.rotationEnd, config_.rotationEndVariance) - p.rotation) / span;

    if (config_.mode == ParticleConfig::EmitterMode::Gravity)
        initGravity(p);
    else
        initRadius(p, span);
}

void ParticleEmitter::initGravity(Particle& p) {
    const float a = vary(config_.angle, config_.angleVariance) * kRadiansPerDegree;
    const float speed = vary(config_.speed, config_.speedVariance);
    p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
    p.radialAccel = vary(config_.radialAccel, config_.radialAccelVariance);
    p.tangentialAccel = vary(config_.tangentialAccel, config_.tangentialAccelVariance);
    // Replaces the rotation drawn in addParticle; step then keeps following the direction and
    // leaves deltaRotation unused.
    if (config_.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kRadiansPerDegree;
}

void ParticleEmitter::initRadius(Particle& p, float span) {
    p.radius = vary(config_.maxRadius, config_.maxRadiusVariance);
    p.deltaRadius = (vary(config_.minRadius, config_.minRadiusVariance) - p.radius) / span;
    p.angle = vary(config_.angle, config_.angleVariance) * kRadiansPerDegree;
    // The value stored is in radians per second, whatever the field is called, because step adds
    // it to an angle in radians.
    p.degreesPerSecond =
        vary(config_.rotatePerSecond, config_.rotatePerSecondVariance) * kRadiansPerDegree;
    p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
}

void ParticleEmitter::step(Particle& p, float dt) const {
    const bool gravity = config_.mode == ParticleConfig::EmitterMode::Gravity;
    if (gravity) {
        const float length = p.pos.length();
        // A particle exactly at its origin has no outward direction; the zero vector avoids
        // dividing by zero and leaves gravity as the sole pull.
        const Vec2 radial = length > 0 ? p.pos / length : Vec2();
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel =
            radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        // Velocity changes before position, so the new acceleration already acts in this step.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        if (config_.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kRadiansPerDegree;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    // A rate can overshoot on a large dt, and a size must not turn negative.
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    if (!gravity || !config_.rotationIsDir) p.rotation += p.deltaRotation * dt;
}

// Ends emission only: update goes on moving the living particles until they die. elapsed_ is kept,
// and reset clears it.
void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleEmitter::reset() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleEmitter::setTotalParticles(int total) {
    config_.maxParticles = std::max(0, total);
    // Cuts from the end of the vector, which need not hold the newest particles, as removals
    // reorder it.
    if (particles_.size() > size_t(config_.maxParticles))
        particles_.resize(size_t(config_.maxParticles));
}

} // namespace engine
