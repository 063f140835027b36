// Plays scenario commands against the launched game: each line becomes a call of the headless
// driver (touches, keys, virtual time, shot, dump), of the activity's life cycle, of the
// host's callbacks from another thread, or of the scripted plug-ins and host.
#pragma once

#include "runner/ScenarioScript.h"

#include <string>
#include <vector>

namespace engine {
class HeadlessDriver;
} // namespace engine

namespace runner {

class ScriptedWorld;

class ScenarioPlayer {
  public:
    ScenarioPlayer(engine::HeadlessDriver& driver, ScriptedWorld& world)
        : driver_(driver), world_(world) {}

    enum class Outcome { Next, Quit, Failed };

    // Runs the commands in order, up to the end, a `quit` or a line that fails (a shot or
    // dump not written, a `wait-for` that did not come). The run's exit code.
    int play(const std::vector<Command>& commands);
    Outcome run(const Command& command);

  private:
    Outcome runTouchOrTime(const Command& command);
    Outcome waitFor(const std::string& what);
    void hostCallback(const std::string& name) const;
    void ads(const Command& command) const;
    void review(const std::string& answer) const;

    engine::HeadlessDriver& driver_;
    ScriptedWorld& world_;
};

} // namespace runner
