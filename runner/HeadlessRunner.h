// The headless run: an EGL view of --size pixels, virtual time, the recording audio back end,
// the scripted plug-ins and host; it launches the game, then plays a scenario or autoplay.
#pragma once

#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/headless/HeadlessRun.h"
#include "runner/Options.h"
#include "runner/ScenarioScript.h"
#include "runner/ScriptedWorld.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace runner {

// The one headless boot of the runner, the game's tests and the benchmarks: the folders, every
// engine service (the recording audio back end, the random source seeded) and every piece of
// the game's state as a launch finds them. "" when ready, otherwise what is wrong.
std::string bootHeadless(engine::HeadlessRun& run, const std::string& dataDir,
                         const std::vector<std::string>& searchPaths, uint32_t seed);

// What a headless run plays: the driver of the launched game and the scripted world around
// it; returns the run's exit code.
using HeadlessPlay = std::function<int(engine::HeadlessDriver&, ScriptedWorld&)>;

// Launches the game headless as every headless mode does (folders, seed, trace, the scripted
// world, the EGL view and renderer, the launch), hands the driver to `play`, then ends the
// game. The exit code is `play`'s, 1 when the game could not be launched, 2 for a bad folder.
// The frame benchmark boots the game through this too.
int runHeadless(const Options& options, const HeadlessPlay& play);

// Exit code of the run: 0 when it played to the end, 1 when the game could not be launched.
int runScript(const Options& options, const std::vector<Command>& commands);
int runAutoplay(const Options& options);

} // namespace runner
