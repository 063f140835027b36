// The command line of `qorvash`: which mode runs and with what. Everything is checked before
// anything runs, so a bad option ends the run with one line naming the argument.
#pragma once

#include "engine/core/Geometry.h"
#include "game/base/DesignScale.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace runner {

// Where `shot`, `dump` and the autoplay's screenshots go without --shots.
inline constexpr const char* kDefaultShotsDir = "out/shots";

enum class Mode { Window, Script, Autoplay, Monkey, Compare, Help, Version };

// What the desktop ad network answers: a fill, a failure, or nothing at all.
enum class AdsAnswer { Ok, Fail, None };

struct Options {
    Mode mode = Mode::Window;
    std::string script;
    std::string dataDir;   // empty: the mode's default
    std::string assetsDir; // empty: the assets of the source tree
    std::string traceFile; // empty: no trace; "-": standard output
    std::string shotsDir = kDefaultShotsDir;
    std::string recordFile;
    engine::Size size = kDesignFrame;
    uint32_t seed = 1;
    bool seedGiven = false;
    uint32_t monkeyEvents = 0; // --monkey N: random events to play
    AdsAnswer ads = AdsAnswer::Ok;
    bool hostAd = true;
    bool ratingPrompt = true; // --rating: whether the desktop rating prompt opens when asked
    bool showLog = false; // --log: the game's own log lines on the terminal too

    std::string reportFile;          // --report: the run's page; empty: none
    uint32_t hashEvery = 60;         // --hash-every: frames between state hashes; 0: none
    bool dumpOnDiff = false;         // --dump-on-diff: a dump with each hash that changed
    std::vector<std::string> traces; // --compare A B
    // Benchmarks only: a context without depth or stencil, to compare with the game's own.
    bool colourOnlyContext = false;
    // Where each value option's value stood on the command line (1-based), for messages.
    std::map<std::string, size_t> valueAt;
};

struct OptionsResult {
    Options options;
    // "command line:N: what is wrong" (N counts the arguments from 1); empty when all is good.
    std::string error;
};

OptionsResult parseOptions(const std::vector<std::string>& args);
// Reads one value option ("--seed") into the options as the command line would; "" when it
// reads, else what is wrong with the value ("wants a whole number ..., got 'x'").
std::string readOptionValue(const std::string& option, const std::string& value, Options& options);

// The usage text printed by --help.
const char* usageText();
// "qorvash VERSION", printed by --version.
std::string versionText();

} // namespace runner
