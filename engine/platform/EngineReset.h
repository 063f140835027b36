// The engine's one list of process-wide state: every singleton back to what a launch finds.
// Headless runs, the tests and the window's end all reset through it, so a service added
// later is reset everywhere by adding it here.
#pragma once

#include "engine/core/Random.h"

#include <cstdint>

namespace engine {

// The Director without scenes, timers, actions or listeners, its main-thread queue and
// autorelease pool emptied and its clock at zero; the settings store unread; the audio engine
// without a back end at full volumes; no sprite frames; the random source seeded with `seed`;
// the log's repeat counts said and forgotten.
void resetEngine(uint32_t seed = Random::kDefaultSeed);

} // namespace engine
