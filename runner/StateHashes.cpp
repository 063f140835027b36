// Hashing the scene every N frames into the trace.
#include "runner/StateHashes.h"

#include "engine/core/Trace.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/scene/Director.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/StateHash.h"

#include <cstdio>

namespace runner {

// Writes a state_hash trace event when the director's total frame count is a multiple of every_,
// so with every_ at 30 the frames 30, 60 and 90 are hashed. A hash that differs from last_ also
// dumps the scene.
void StateHashes::afterFrame() {
    const engine::Director* director = engine::Director::getInstance();
    // The zero test must come first, since the modulo would otherwise divide by zero.
    if (every_ == 0 || director->getTotalFrames() % every_ != 0 || !engine::Trace::enabled())
        return;
    const engine::SceneInfo scene =
        engine::describeScene(director->getRunningScene(), engine::SceneDetail::State);
    const uint64_t hash = engine::stateHash(scene);
    // last_ starts empty and so differs from every hash: the first one is dumped.
    const bool dump = dumpOnDiff_ && hash != last_;
    last_ = hash;
    engine::TraceEvent event("state_hash");
    event.add("scene", scene.name).add("hash", engine::stateHashText(hash));
    // The dump's own line follows, naming its file.
    if (dump) event.add("dump", true);
    engine::Trace::emit(std::move(event));
    if (!dump) return;
    char file[48];
    std::snprintf(file, sizeof file, "state-%06llu.json",
                  static_cast<unsigned long long>(director->getTotalFrames()));
    driver_.dump(file);
}

} // namespace runner
