// bunnymark_sdl: the same sprite workload as bench/bunnymark drawn with SDL2's own renderer
// (its GLES2 back end on an offscreen window), the peer the engine's figures are set beside.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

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

struct Bunny {
    float x = 0, y = 0, vx = 0, vy = 0;
};

// Straight alpha: SDL's blend mode does the weighting.
SDL_Texture* bunnyTexture(SDL_Renderer* renderer) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f);
            const float a = std::clamp((15.5f - d) / 4.0f, 0.0f, 1.0f);
            rgba.insert(rgba.end(), {255, uint8_t(180 + 2 * y), uint8_t(120 + 4 * x),
                                     uint8_t(std::lround(255.0f * a))});
        }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, rgba.data(), kSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void move(Bunny& b, XorShift& rnd) {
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bunnymark_sdl N FRAMES\n");
        return 2;
    }
    const int count = std::atoi(argv[1]), frames = std::atoi(argv[2]);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bunnymark", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Texture* texture = renderer ? bunnyTexture(renderer) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    XorShift rnd;
    std::vector<Bunny> bunnies(static_cast<size_t>(count));
    for (Bunny& b : bunnies) {
        b.x = rnd() * kMaxX;
        b.y = rnd() * kMaxY;
        b.vx = rnd() * 10;
        b.vy = rnd() * 10 - 5;
    }
    uint8_t pixel[4] = {};
    const SDL_Rect centre{kWidth / 2, kHeight / 2, 1, 1};
    const auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        for (Bunny& b : bunnies) {
            move(b, rnd);
            const SDL_FRect dst{b.x, b.y, kSize, kSize};
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        }
        SDL_RenderReadPixels(renderer, &centre, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        SDL_RenderPresent(renderer);
    };
    for (int i = 0; i < kWarmUp; ++i)
        frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        frame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    double checksum = 0;
    for (const Bunny& b : bunnies)
        checksum += double(b.x) + double(b.y);
    std::printf("sprites=%d frames=%d ms_per_frame=%.3f sprites_per_sec=%.0f renderer=sdl2-%s\n",
                count, frames, seconds * 1000.0 / frames, double(count) * frames / seconds,
                info.name);
    std::fprintf(stderr, "checksum=%.3f\n", checksum);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
