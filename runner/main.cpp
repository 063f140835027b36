// `qorvash`: plays the game in a window, plays a scenario headless, or plays the whole game
// by itself headless. Bad options and script lines end the run with exit code 2 before
// anything runs; SIGINT and SIGTERM end it early with 130 and 143.
#include "engine/core/Log.h"
#include "runner/HeadlessRunner.h"
#include "runner/Interrupt.h"
#include "runner/Monkey.h"
#include "runner/Options.h"
#include "runner/ScenarioScript.h"
#include "runner/WindowRunner.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int refuse(const std::string& what) {
    std::fprintf(stderr, "qorvash: %s\n", what.c_str());
    return 2;
}

int run(const runner::Options& options) {
    switch (options.mode) {
    case runner::Mode::Help:
        std::fputs(runner::usageText(), stdout);
        return 0;
    case runner::Mode::Version:
        std::fputs(runner::versionText().c_str(), stdout);
        return 0;
    case runner::Mode::Script: {
        const runner::ParseResult script = runner::parseScenarioFile(options.script);
        if (!script.error.empty()) return refuse(script.error);
        return runner::runScript(options, script.commands);
    }
    case runner::Mode::Autoplay:
        return runner::runAutoplay(options);
    case runner::Mode::Monkey:
        return runner::runMonkey(options);
    case runner::Mode::Window:
        return runner::runWindow(options);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const runner::OptionsResult parsed =
        runner::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return refuse(parsed.error);
    engine::setDebugEcho(parsed.options.showLog);
    runner::catchInterrupts();
    return runner::interruptedExit(run(parsed.options));
}
