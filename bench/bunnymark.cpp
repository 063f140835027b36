// bunnymark: sprite throughput of the engine's own drawing path. N sprites in one running
// scene, moved every frame and drawn by the Director's frame on the headless view, each frame
// finished by reading one pixel back. Prints one result line; the checksum of the positions
// goes to standard error so the workload can be compared with the SDL2 renderer's.
#include "bench/BunnyWorld.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

namespace {

using namespace bunnymark;

// A bunny of the shared workload and the sprite that shows it.
struct SpriteBunny {
    Bunny body;
    Sprite* sprite = nullptr;
    void show() { sprite->setPosition(body.x + kSize / 2, kHeight - (body.y + kSize / 2)); }
};

Image bunnyPicture() {
    Image image(kSize, kSize, bunnyPixels());
    image.premultiply();
    return image;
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
    std::vector<SpriteBunny> bunnies(static_cast<size_t>(count));
    for (SpriteBunny& b : bunnies) {
        b.body = spawn(rnd);
        b.sprite = Sprite::createWithTexture(texture);
        b.show();
        scene->addChild(b.sprite);
    }
    director->runWithScene(scene);

    uint8_t pixel[4] = {};
    const auto frame = [&] {
        for (SpriteBunny& b : bunnies) {
            move(b.body, rnd);
            b.show();
        }
        director->step();
        glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    };
    const double seconds = timeFrames(frames, frame);
    const uint32_t drawCalls = renderer->getStats().drawCalls;

    double checksum = 0;
    for (const SpriteBunny& b : bunnies)
        checksum += double(b.body.x) + double(b.body.y);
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
