// The desktop player: an SDL2 window of --size pixels with real sound, the mouse as one
// finger, Escape and Backspace as the back key, minimise and restore as the activity leaving
// and returning, and the desktop host's and plug-ins' own screens drawn over the game.
#pragma once

#include "runner/Options.h"

namespace runner {

// The exit code of a window run with no display to show it on (scripts/play then plays
// headless instead).
inline constexpr int kNoDisplayExit = 3;

// Plays until the window is closed or the player leaves through the exit dialog; the exit
// code is 0, kNoDisplayExit when there is no display, or 1 when no window could be opened.
int runWindow(const Options& options);

} // namespace runner
