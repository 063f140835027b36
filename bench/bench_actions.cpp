// One frame's update of a busy scene: 10 000 nodes each running
// RepeatForever(Sequence(MoveTo, ScaleTo)), with a hundred repeating timers beside them.
// The budget is 5 % of a 60 fps frame, 0.83 ms, on one core.
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr int kTimers = 100;
constexpr float kFrame = 1.0f / 60;

// Builds the scene on the Director; it is torn down with the benchmark's state.
class BusyScene {
  public:
    explicit BusyScene(int nodes) {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        for (int i = 0; i < nodes; ++i) {
            Node* node = Node::create();
            node->setPosition(float(i % 640), float(i / 640));
            scene->addChild(node);
            // Uneven lengths so nodes reach their part boundaries on different frames.
            const float move = 0.3f + 0.001f * float(i % 97);
            node->runAction(RepeatForever::create(
                Sequence::create(MoveTo::create(move, {float(i % 320), 900}),
                                 ScaleTo::create(0.5f, 1.0f + 0.01f * float(i % 13)))));
        }
        for (int i = 0; i < kTimers; ++i)
            scene->getChildren()[size_t(i)]->schedule([this](float dt) { ticks_ += dt; }, 0.2f,
                                                      Node::kRepeatForever, 0, "tick");
        // Settle: the pool drains and every action is past its first step.
        Director::getInstance()->step(kFrame);
    }
    ~BusyScene() { Director::getInstance()->reset(); }

  private:
    double ticks_ = 0;
};

void BM_FrameUpdate(benchmark::State& state) {
    BusyScene scene(int(state.range(0)));
    Director* director = Director::getInstance();
    for (auto _ : state)
        director->step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ActionManagerUpdate(benchmark::State& state) {
    BusyScene scene(int(state.range(0)));
    ActionManager* actions = Director::getInstance()->getActionManager();
    for (auto _ : state)
        actions->update(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Smaller scenes show how much of the cost is the working set outgrowing the caches.
BENCHMARK(BM_ActionManagerUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SchedulerUpdate(benchmark::State& state) {
    BusyScene scene(int(state.range(0)));
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    for (auto _ : state)
        scheduler->update(kFrame);
}
BENCHMARK(BM_SchedulerUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
