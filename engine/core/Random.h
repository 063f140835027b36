// A seedable uniform 32-bit random source (one shared instance, seeded by the runner).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    // The generator's own default, so an unseeded run draws the usual sequence.
    static constexpr uint32_t kDefaultSeed = 5489u;

    explicit Random(uint32_t seed = kDefaultSeed) : engine_(seed) {}
    static Random& shared();

    void seed(uint32_t seed) { engine_.seed(seed); }
    uint32_t next() { return static_cast<uint32_t>(engine_()); }
    // Uniform in [0, 1).
    float nextFloat() { return float(next() >> 8) / 16777216.0f; }
    // Uniform in [-1, 1).
    float nextSigned() { return nextFloat() * 2.0f - 1.0f; }

  private:
    std::mt19937 engine_;
};

} // namespace engine
