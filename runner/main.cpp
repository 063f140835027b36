// `qorvash`: plays the game in a window, plays a scenario headless, or plays the whole game
// by itself headless; or compares two runs' traces. Bad options and script lines end the run
// with exit code 2 before anything runs; SIGINT and SIGTERM end it early with 130 and 143. A
// report asked for is written however the run ends.
#include "engine/core/Log.h"
#include "runner/HeadlessRunner.h"
#include "runner/Interrupt.h"
#include "runner/Monkey.h"
#include "runner/Options.h"
#include "runner/RunFailure.h"
#include "runner/RunReport.h"
#include "runner/ScenarioScript.h"
#include "runner/TraceCompare.h"
#include "runner/WindowRunner.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int refuse(const std::string& what) {
    std::fprintf(stderr, "qorvash: %s\n", what.c_str());
    runner::noteFailure("qorvash: " + what);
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
    case runner::Mode::Compare:
        return runner::compareTraceFiles(options.traces[0], options.traces[1]);
    case runner::Mode::Window:
        return runner::runWindow(options);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const runner::OptionsResult parsed = runner::parseOptions(args);
    runner::RunReport report(runner::reportFileOf(args), args);
    if (!parsed.error.empty()) return report.finish(refuse(parsed.error), nullptr);
    engine::setDebugEcho(parsed.options.showLog);
    runner::catchInterrupts();
    return report.finish(runner::interruptedExit(run(parsed.options)), &parsed.options);
}
