// The command line of `qorvash`: which mode runs and with what. Everything is checked before
// anything runs, so a bad option ends the run with one line naming the argument.
#pragma once

#include "engine/core/Geometry.h"
#include "game/app/DesignScale.h"

#include <cstdint>
#include <string>
#include <vector>

namespace runner {

enum class Mode { Window, Script, Autoplay, Monkey, Help };

// What the desktop ad network answers: a fill, a failure, or nothing at all.
enum class AdsAnswer { Ok, Fail, None };

struct Options {
    Mode mode = Mode::Window;
    std::string script;
    std::string dataDir;   // empty: the mode's default
    std::string assetsDir; // empty: the assets of the source tree
    std::string traceFile; // empty: no trace; "-": standard output
    std::string shotsDir;  // empty: the current folder
    std::string recordFile;
    engine::Size size = kDesignFrame;
    uint32_t seed = 1;
    bool seedGiven = false;
    uint32_t monkeyEvents = 0; // --monkey N: random events to play
    AdsAnswer ads = AdsAnswer::Ok;
    bool hostAd = true;
};

struct OptionsResult {
    Options options;
    // "command line:N: what is wrong" (N counts the arguments from 1); empty when all is good.
    std::string error;
};

OptionsResult parseOptions(const std::vector<std::string>& args);

// The usage text printed by --help.
const char* usageText();

} // namespace runner
