// The same script, seed and size give the same trace, byte for byte, and the same pictures.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

namespace {

// The two shots and the dump made here are the files playOnce reads back, so a name changed here
// has to change there too.
const char* const kScript = "wait 1\ntap 320 568\ndrag 100 300 500 800 0.5\nhost resetviewscale\n"
                            "wait 3\nshot a.png\nkey back\nwait 1\nbackground\nforeground\n"
                            "wait 2\nshot b.png\ndump d.json\n";

struct Outcome {
    std::string trace, a, b, dump;
};

Outcome playOnce(const RunnerProcess& runner, const std::vector<std::string>& extra) {
    // The settings of an earlier run live in this folder; if they stayed, the second run would not
    // be a first launch and its trace would differ.
    runner.remove("data");
    const RunResult result = runner.runScript(kScript, extra);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return {runner.read("trace.jsonl"), runner.read("out/shots/a.png"),
            runner.read("out/shots/b.png"), runner.read("out/shots/d.json")};
}

TEST(Determinism, SameScriptSeedAndSizeGiveTheSameRun) {
    RunnerProcess runner;
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{},
          std::vector<std::string>{"--seed", "77", "--size", "360x640"}}) {
        // Both runs write the same file names, so playOnce returns the contents and not the paths.
        const Outcome first = playOnce(runner, extra);
        const Outcome second = playOnce(runner, extra);
        // Two empty strings would also compare equal, so a run that wrote nothing has to fail
        // here.
        EXPECT_FALSE(first.trace.empty());
        EXPECT_FALSE(first.a.empty());
        EXPECT_EQ(first.trace, second.trace);
        EXPECT_EQ(first.a, second.a);
        EXPECT_EQ(first.b, second.b);
        EXPECT_EQ(first.dump, second.dump);
    }
}

} // namespace
