// The headless run: an EGL view of --size pixels, virtual time, the recording audio back end,
// the scripted plug-ins and host; it launches the game, then plays a scenario or autoplay.
#pragma once

#include "runner/Options.h"
#include "runner/ScenarioScript.h"

#include <vector>

namespace runner {

// Exit code of the run: 0 when it played to the end, 1 when the game could not be launched.
int runScript(const Options& options, const std::vector<Command>& commands);
int runAutoplay(const Options& options);

} // namespace runner
