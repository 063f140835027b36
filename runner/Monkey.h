// The monkey: `qorvash --headless --monkey N --seed S` plays N seeded random events (taps,
// drags, two-finger touches, back, background and foreground, the host's callbacks, ad and
// rating answers) in bursts, each on a screen the built-in player first takes the game to, so
// every screen of the build gets its share. Touches aim mostly at what the screen shows (the
// scene dump's node boxes). Each event is traced; the same seed plays the same run, and a
// crash or sanitizer report is preceded by a line naming the seed and the event.
#pragma once

#include "runner/Options.h"

#include <cstdint>

namespace engine {
class HeadlessDriver;
} // namespace engine

namespace runner {

class ScriptedWorld;

// Plays `events` events seeded with `seed` against the launched game.
void playMonkey(engine::HeadlessDriver& driver, ScriptedWorld& world, uint32_t events,
                uint32_t seed);

// The headless run of --monkey; the exit code as runHeadless gives it.
int runMonkey(const Options& options);

} // namespace runner
