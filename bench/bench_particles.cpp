// Ten particle systems of 500 living particles each: one frame's simulation; simulation and
// queueing the quads (the engine's own work); and the whole frame drawn headless, which adds
// the software rasteriser's work. The budget is 10 % of a 60 fps frame, 1.67 ms, on one core.
#include "bench/FinishDrawing.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace engine;

constexpr int kSystems = 10;
constexpr float kFrame = 1.0f / 60;

// A fountain that keeps 500 particles alive: 250 born a second, each living 2 s.
ParticleConfig fountain() {
    ParticleConfig c;
    c.maxParticles = 500;
    c.emissionRate = 250;
    c.lifespan = 2;
    c.lifespanVariance = 0.2f;
    c.angle = 90;
    c.angleVariance = 30;
    c.speed = 150;
    c.speedVariance = 40;
    c.gravity = {0, -100};
    c.radialAccel = 10;
    c.tangentialAccel = 5;
    c.startSize = 12;
    c.startSizeVariance = 4;
    c.finishSize = 4;
    c.startColor = {1, 0.6f, 0.2f, 1};
    c.finishColor = {1, 0.1f, 0, 0};
    c.rotationEnd = 180;
    return c;
}

class Systems {
  public:
    Systems() {
        setLogEcho(false);
        view_.reset(HeadlessView::create("bench", {640, 1136}));
        renderer_ = view_ ? Renderer::create(view_.get()) : nullptr;
        root_ = Node::create();
        root_->retain();
        Texture2D* texture =
            Texture2D::createWithImage(Image(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)));
        for (int i = 0; i < kSystems; ++i) {
            ParticleSystem* system = ParticleSystem::createWithConfig(fountain());
            system->setTexture(texture);
            system->setPosition(64.0f * float(i) + 32, 300);
            root_->addChild(system);
            systems_.push_back(system);
        }
        // Until births and deaths balance at the full 500 each.
        for (int frame = 0; frame < 180; ++frame)
            update();
        AutoreleasePool::instance().drain();
    }
    ~Systems() { root_->release(); }

    bool ok() const { return renderer_ != nullptr; }
    void update() {
        for (ParticleSystem* system : systems_)
            system->update(kFrame);
    }
    // Each frame starts from an empty queue, so queueing alone can be measured.
    void queue() {
        renderer_->beginFrame({640, 1136});
        root_->visit(*renderer_, AffineTransform::identity());
    }
    void draw() {
        queue();
        renderer_->endFrame();
        finishDrawing(*renderer_);
    }
    size_t particles() const {
        size_t n = 0;
        for (const ParticleSystem* system : systems_)
            n += system->getParticleCount();
        return n;
    }
    const RenderStats& stats() const { return renderer_->getStats(); }

  private:
    std::unique_ptr<HeadlessView> view_;
    std::unique_ptr<Renderer> renderer_;
    Node* root_ = nullptr;
    std::vector<ParticleSystem*> systems_;
};

// Frames that queue or draw need the headless GL view.
bool hasView(benchmark::State& state, const Systems& systems) {
    if (!systems.ok()) state.SkipWithError("no headless GL view");
    return systems.ok();
}

// Times `frame` on the settled systems and reports how many particles each frame moved.
template <typename Frame> void measure(benchmark::State& state, Systems& systems, Frame frame) {
    for (auto _ : state)
        frame();
    state.counters["particles"] = double(systems.particles());
}

void BM_ParticleUpdate(benchmark::State& state) {
    Systems systems;
    measure(state, systems, [&] { systems.update(); });
}

void BM_ParticleUpdateAndQueue(benchmark::State& state) {
    Systems systems;
    if (!hasView(state, systems)) return;
    measure(state, systems, [&] {
        systems.update();
        systems.queue();
    });
}

void BM_ParticleUpdateAndDraw(benchmark::State& state) {
    Systems systems;
    if (!hasView(state, systems)) return;
    measure(state, systems, [&] {
        systems.update();
        systems.draw();
    });
    state.counters["drawCalls"] = double(systems.stats().drawCalls);
}

} // namespace

BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleUpdateAndQueue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleUpdateAndDraw)->Unit(benchmark::kMicrosecond);
