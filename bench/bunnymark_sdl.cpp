// bunnymark_sdl: the same sprite workload as bench/bunnymark drawn with SDL2's own renderer
// (its GLES2 back end on an offscreen window), the peer the engine's figures are set beside.
#include "bench/BunnyWorld.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace bunnymark;

// Straight alpha: SDL's blend mode does the weighting.
SDL_Texture* bunnyTexture(SDL_Renderer* renderer) {
    const std::vector<uint8_t> rgba = bunnyPixels();
    // ABGR8888 names a packed 32-bit value, so on a little-endian machine its bytes lie in memory
    // as R, G, B, A, the order of the pixel array.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, rgba.data(), kSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bunnymark_sdl N FRAMES\n");
        return 2;
    }
    const int count = std::atoi(argv[1]), frames = std::atoi(argv[2]);
    // The hints come before the calls that read them: the video driver at SDL_Init, the render
    // driver at renderer creation, the scale quality at texture creation.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Naming a render driver makes SDL turn batching off by default, so it is asked for
    // explicitly; otherwise each sprite would cost its own draw call.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bunnymark", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // A failed step hands null down the chain, so the one check below covers window, renderer and
    // texture.
    SDL_Texture* texture = renderer ? bunnyTexture(renderer) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    XorShift rnd;
    std::vector<Bunny> bunnies(static_cast<size_t>(count));
    for (Bunny& b : bunnies)
        b = spawn(rnd);
    uint8_t pixel[4] = {};
    const SDL_Rect centre{kWidth / 2, kHeight / 2, 1, 1};
    const auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        for (Bunny& b : bunnies) {
            // Spawning and moving share one generator, so the order of these calls decides the
            // positions and with them the checksum.
            move(b, rnd);
            const SDL_FRect dst{b.x, b.y, kSize, kSize};
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        }
        // Reading a pixel forces the queued sprites to be drawn within the timed frame. It
        // precedes the present, after which the back buffer's contents are undefined.
        SDL_RenderReadPixels(renderer, &centre, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        SDL_RenderPresent(renderer);
    };
    const double seconds = timeFrames(frames, frame);

    double checksum = 0;
    for (const Bunny& b : bunnies)
        checksum += double(b.x) + double(b.y);
    // For example, 1000 sprites over 100 frames in 2 s give 20 ms per frame and 50000 sprites per
    // second.
    std::printf("sprites=%d frames=%d ms_per_frame=%.3f sprites_per_sec=%.0f renderer=sdl2-%s\n",
                count, frames, seconds * 1000.0 / frames, double(count) * frames / seconds,
                info.name);
    std::fprintf(stderr, "checksum=%.3f\n", checksum);
    // The texture goes first, because destroying the renderer also frees its textures.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
