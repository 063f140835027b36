// bunnymark: sprite throughput of the engine's own drawing path. N sprites in one running
// scene, moved every frame and drawn by the Director's frame on the headless view, each frame
// finished by reading one pixel back. Prints one result line; the checksum of the positions
// goes to standard error so the workload can be compared with the SDL2 renderer's.
#include "engine/core/Log.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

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
    Sprite* sprite = nullptr;
};

Image bunnyPicture() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f);
            const float a = std::clamp((15.5f - d) / 4.0f, 0.0f, 1.0f);
            rgba.insert(rgba.end(), {255, uint8_t(180 + 2 * y), uint8_t(120 + 4 * x),
                                     uint8_t(std::lround(255.0f * a))});
        }
    Image image(kSize, kSize, std::move(rgba));
    image.premultiply();
    return image;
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
    b.sprite->setPosition(b.x + kSize / 2, kHeight - (b.y + kSize / 2));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bunnymark N FRAMES\n");
        return 2;
    }
    const int count = std::atoi(argv[1]), frames = std::atoi(argv[2]);
    setLogEcho(true);
    std::unique_ptr<HeadlessView> view(HeadlessView::create("bunnymark", {kWidth, kHeight}));
    if (!view) return 1;
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ExactFit);
    std::unique_ptr<Renderer> renderer = Renderer::create(view.get());
    if (!renderer) return 1;
    renderer->setClearColor({40 / 255.0f, 60 / 255.0f, 90 / 255.0f, 1});
    Director* director = Director::getInstance();
    director->setOpenGLView(view.get());
    director->setRenderer(renderer.get());

    Scene* scene = Scene::create();
    Texture2D* texture = Texture2D::createWithImage(bunnyPicture());
    XorShift rnd;
    std::vector<Bunny> bunnies(static_cast<size_t>(count));
    for (Bunny& b : bunnies) {
        b.x = rnd() * kMaxX;
        b.y = rnd() * kMaxY;
        b.vx = rnd() * 10;
        b.vy = rnd() * 10 - 5;
        b.sprite = Sprite::createWithTexture(texture);
        b.sprite->setPosition(b.x + kSize / 2, kHeight - (b.y + kSize / 2));
        scene->addChild(b.sprite);
    }
    director->runWithScene(scene);

    uint8_t pixel[4] = {};
    const auto frame = [&] {
        for (Bunny& b : bunnies)
            move(b, rnd);
        director->step();
        glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    };
    for (int i = 0; i < kWarmUp; ++i)
        frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        frame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const uint32_t drawCalls = renderer->getStats().drawCalls;

    double checksum = 0;
    for (const Bunny& b : bunnies)
        checksum += double(b.x) + double(b.y);
    std::printf(
        "sprites=%d frames=%d ms_per_frame=%.3f sprites_per_sec=%.0f renderer=engine-gles2\n",
        count, frames, seconds * 1000.0 / frames, double(count) * frames / seconds);
    std::fprintf(stderr, "checksum=%.3f\n", checksum);
    std::fprintf(stderr, "draw_calls_per_frame=%u\n", drawCalls);
    director->reset();
    director->setRenderer(nullptr);
    director->setOpenGLView(nullptr);
    return 0;
}
