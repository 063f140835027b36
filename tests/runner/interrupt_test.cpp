// A run ended by SIGINT or SIGTERM: the trace written so far is whole (every line a complete
// event, up to the signal) and the exit code is 128 + the signal, with one line saying so. A
// run killed outright leaves its trace whole too.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>

namespace {

// A long play whose trace grows as it goes: a tap on the home screen's sound button every
// second switches the music.
std::string longScript() {
    std::string script = "wait 6\n";
    for (int i = 0; i < 2000; ++i)
        script += "tap 575 70\nwait 1\n";
    return script;
}

constexpr const char* kSwitchedOff = "\"key\":\"isMusicOn\",\"type\":\"bool\",\"value\":false";

TEST(Interrupt, EndsTheRunWithItsTraceWhole) {
    const struct {
        int signal;
        int exitCode;
        const char* name;
    } cases[] = {{SIGINT, 130, "SIGINT"}, {SIGTERM, 143, "SIGTERM"}, {SIGKILL, 137, nullptr}};
    for (const auto& c : cases) {
        RunnerProcess runner;
        runner.write("script.txt", longScript());
        const RunResult result = runner.runSignalled(
            {"--headless", "--script", "script.txt", "--trace", "trace.jsonl"}, c.signal,
            [&runner] {
                return runner.read("trace.jsonl").find(kSwitchedOff) != std::string::npos;
            });
        EXPECT_EQ(result.exitCode, c.exitCode) << c.signal;
        // A killed run says nothing; its trace is still whole up to the kill.
        EXPECT_EQ(result.err, c.name ? std::string("qorvash: interrupted by ") + c.name +
                                           "; the run ended there\n"
                                     : "");
        const std::string trace = runner.read("trace.jsonl");
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.back(), '\n');
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);)
            ASSERT_TRUE(line.front() == '{' && line.back() == '}') << line;
        EXPECT_NE(trace.find(kSwitchedOff), std::string::npos);
    }
}

} // namespace
