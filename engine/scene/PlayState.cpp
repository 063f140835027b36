// Reading a scene's play state, and tracing its changes.
#include "engine/scene/PlayState.h"

#include "engine/core/Trace.h"
#include "engine/scene/Scene.h"

namespace engine {

// Reads the play state offered by a scene's first child and traces it only when it differs from
// the last one traced, which PlayStateTrace remembers between calls.
std::optional<PlayState> playStateOf(const Scene* scene) {
    if (!scene || scene->getChildren().empty()) return std::nullopt;
    const auto* source = dynamic_cast<const PlaySource*>(scene->getChildren().front());
    if (!source) return std::nullopt;
    return source->playState();
}

void PlayStateTrace::observe(const Scene* running) {
    if (!Trace::enabled()) return;
    const std::optional<PlayState> now = playStateOf(running);
    // A scene without a play state leaves last_ untouched.
    if (!now) return;
    if (last_ == now) return;
    last_ = now;
    Trace::emit(TraceEvent("play_state")
                    .add("scene", running->screenName())
                    .add("state", now->state)
                    .add("touch", now->touch));
}

} // namespace engine
