// The game's one list of process-wide state: the shared globals at their starting values and
// the bridge as a launch finds it. A headless boot runs it after the engine's own reset.
#pragma once

void resetGame();
