// A screen's play state: the name of what its play waits for, as the screen itself says it,
// and whether its touch gate is open. Screens that have one offer it through PlaySource; the
// running scene hands it to the scene dump, the trace and whoever waits on the game.
#pragma once

#include <optional>
#include <string>

namespace engine {

class Scene;

struct PlayState {
    std::string state;
    bool touch = false;

    bool operator==(const PlayState&) const = default;
};

class PlaySource {
  public:
    virtual ~PlaySource() = default;
    virtual PlayState playState() const = 0;
};

// The play state of `scene`'s screen layer (its first child); none when that layer offers
// none, and none for a transition.
std::optional<PlayState> playStateOf(const Scene* scene);

// Emits a "play_state" event whenever the running scene's play state differs from the last
// one emitted; after a reset (a new scene) its first one too.
class PlayStateTrace {
  public:
    void observe(const Scene* running);
    void reset() { last_.reset(); }

  private:
    std::optional<PlayState> last_;
};

} // namespace engine
