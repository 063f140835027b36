// The bunnymark workload both programs run, the engine's (bunnymark) and SDL2's own renderer's
// (bunnymark_sdl): the same picture, the same random source and the same motion, so their
// figures and position checksums can be set side by side.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bunnymark {

constexpr int kWidth = 640, kHeight = 1136, kSize = 32, kWarmUp = 10;
constexpr float kMaxX = kWidth - kSize, kMaxY = kHeight - kSize;

struct XorShift {
    uint32_t x = 12345;
    float operator()() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return float(x >> 8) / 16777216.0f;
    }
};

// Position of the top-left corner, y downwards, in window pixels.
struct Bunny {
    float x = 0, y = 0, vx = 0, vy = 0;
};

inline Bunny spawn(XorShift& rnd) {
    Bunny b;
    b.x = rnd() * kMaxX;
    b.y = rnd() * kMaxY;
    b.vx = rnd() * 10;
    b.vy = rnd() * 10 - 5;
    return b;
}

// One frame: gravity, and bounces off the window's sides and floor.
inline void move(Bunny& b, XorShift& rnd) {
    b.x += b.vx;
    b.y += b.vy;
    b.vy += 0.5f;
    if (b.x > kMaxX) {
        b.vx = -b.vx;
        b.x = kMaxX;
    } else if (b.x < 0) {
        b.vx = -b.vx;
        b.x = 0;
    }
    if (b.y > kMaxY) {
        b.vy *= -0.85f;
        b.y = kMaxY;
        if (rnd() > 0.5f) b.vy -= rnd() * 6;
    } else if (b.y < 0) {
        b.vy = 0;
        b.y = 0;
    }
}

// A soft-edged disc of kSize pixels, straight (not premultiplied) RGBA, rows from the top.
inline std::vector<uint8_t> bunnyPixels() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f);
            const float a = std::clamp((15.5f - d) / 4.0f, 0.0f, 1.0f);
            rgba.insert(rgba.end(), {255, uint8_t(180 + 2 * y), uint8_t(120 + 4 * x),
                                     uint8_t(std::lround(255.0f * a))});
        }
    return rgba;
}

// The protocol both programs time by: kWarmUp untimed frames, then `frames` timed ones.
// Returns the seconds the timed frames took.
template <typename Frame> double timeFrames(int frames, Frame frame) {
    for (int i = 0; i < kWarmUp; ++i)
        frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bunnymark
