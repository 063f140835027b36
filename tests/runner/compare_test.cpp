// --compare: two runs of one script are the same (exit 0), two that differ by one tap part at
// the frame of the tap with the nodes that differ (from --dump-on-diff or from kept dumps),
// and a file that is no trace is refused with exit code 2.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The home screen's sound switch, and a point where nothing is.
const char* const kSoundTap = "wait 5\ntap 575 65\nwait 2\ndump end.json\n";
const char* const kEmptyTap = "wait 5\ntap 100 900\nwait 2\ndump end.json\n";

void play(const RunnerProcess& runner, const std::string& script, const std::string& name,
          std::vector<std::string> extra = {}) {
    runner.write(name + ".txt", script);
    std::vector<std::string> args = {"--headless",    "--script", name + ".txt", "--trace",
                                     name + ".jsonl", "--shots",  name};
    args.insert(args.end(), extra.begin(), extra.end());
    ASSERT_EQ(runner.run(args).exitCode, 0);
}

// Also when only one of them wrote the dumps of --dump-on-diff.
TEST(Compare, TwoRunsOfOneScriptAreTheSame) {
    RunnerProcess runner;
    play(runner, kSoundTap, "a", {"--dump-on-diff"});
    for (const char* second : {"--dump-on-diff", "--log"}) {
        play(runner, kSoundTap, "b", {second});
        const RunResult result = runner.run({"--compare", "a.jsonl", "b.jsonl"});
        EXPECT_EQ(result.exitCode, 0) << second << "\n" << result.out;
        EXPECT_EQ(result.out.rfind("the runs are the same: ", 0), 0u) << result.out;
    }
}

TEST(Compare, RunsThatDifferByOneTapPartAtItsFrameWithTheNodesThatDiffer) {
    RunnerProcess runner;
    for (const bool dumpOnDiff : {true, false}) {
        const std::vector<std::string> extra =
            dumpOnDiff ? std::vector<std::string>{"--dump-on-diff"} : std::vector<std::string>{};
        play(runner, kSoundTap, "a", extra);
        play(runner, kEmptyTap, "b", extra);
        const RunResult result = runner.run({"--compare", "a.jsonl", "b.jsonl"});
        EXPECT_EQ(result.exitCode, 1) << result.err;
        const size_t at = result.out.find("the runs part at frame ");
        ASSERT_EQ(at, 0u) << result.out;
        // Five seconds in: the tap's frame, or the one after it that it shows in.
        const int frame = std::stoi(result.out.substr(23));
        EXPECT_GE(frame, 300) << result.out;
        EXPECT_LE(frame, 305) << result.out;
        EXPECT_NE(result.out.find("first differing state hash:"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("nodes that differ"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("texture \"soundof.png\" -> "), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(dumpOnDiff ? "state-" : "end.json"), std::string::npos)
            << result.out;
    }
}

TEST(Compare, AFileThatIsNoTraceIsRefused) {
    RunnerProcess runner;
    play(runner, "wait 1\n", "good");
    const struct {
        const char* text; // nullptr: no such file
        const char* error;
    } cases[] = {
        {nullptr, "qorvash: cannot read the trace 'bad.jsonl'\n"},
        {"{\"t\":0.0,\"frame\":1,\"ev\":\"log\"}\nnot json\n",
         "qorvash: bad.jsonl:2: not a trace line (an object with t, frame and ev): not json\n"},
        {"{\"t\":0.0,\"ev\":\"log\"}\n",
         "qorvash: bad.jsonl:1: not a trace line (an object with t, frame and ev): "
         "{\"t\":0.0,\"ev\":\"log\"}\n"},
        {"[1,2]\n", "qorvash: bad.jsonl:1: not a trace line (an object with t, frame and ev): "
                    "[1,2]\n"},
    };
    for (const auto& c : cases) {
        runner.remove("bad.jsonl");
        if (c.text) runner.write("bad.jsonl", c.text);
        const RunResult result = runner.run({"--compare", "good.jsonl", "bad.jsonl"});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, c.error);
    }
}

} // namespace
