// Plays scenario commands against the launched game: touches through the real input path at
// design points turned into window pixels, keys, virtual time, the activity's life cycle,
// the host's callbacks from another thread, the scripted plug-ins and host, and the files
// `shot` and `dump` write. Autoplay drives the game through the same commands.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchInput.h"
#include "runner/ScenarioScript.h"

#include <string>
#include <vector>

namespace engine {
class GLView;
class Renderer;
class ScriptedHost;
} // namespace engine

namespace plugins {
class ScriptedAds;
class ScriptedRatingPrompt;
} // namespace plugins

namespace runner {

// What the commands act on; nothing here is owned.
struct PlayTargets {
    engine::GLView* view = nullptr;
    engine::Renderer* renderer = nullptr;
    plugins::ScriptedAds* ads = nullptr;
    plugins::ScriptedRatingPrompt* rating = nullptr;
    engine::ScriptedHost* host = nullptr;
    std::string shotsDir; // where relative `shot` files go; empty: the current folder
};

class ScenarioPlayer {
  public:
    explicit ScenarioPlayer(PlayTargets targets) : targets_(std::move(targets)) {}

    // Runs the commands in order, up to the end or a `quit`.
    void play(const std::vector<Command>& commands);
    // Runs one command; false for `quit`.
    bool run(const Command& command);

    // One frame of virtual time, `frames` times.
    void step(int frames = 1);
    void wait(double seconds);
    void tap(engine::Vec2 at);
    void touch(CommandKind phase, engine::Vec2 at, int id = 0);
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    void key(int keyCode);
    // Both write next to `shotsDir` when the name is relative; false (and a log line) when
    // the file could not be written.
    bool shot(const std::string& file) const;
    bool dump(const std::string& file) const;

  private:
    engine::Vec2 toView(engine::Vec2 design) const;
    std::string outputPath(const std::string& file) const;
    void hostCallback(const std::string& name) const;
    void ads(const Command& command) const;
    void review(const std::string& answer) const;

    PlayTargets targets_;
    engine::TouchInput input_;
};

} // namespace runner
