// The command line: every option accepted where it belongs, every bad one refused with exit
// code 2 and one line naming the argument, before anything runs.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

namespace {

struct BadOptions {
    std::vector<std::string> args;
    std::string line; // the whole of standard error
};

class RefusedOptions : public ::testing::TestWithParam<BadOptions> {};

TEST_P(RefusedOptions, EndWithExitTwoAndOneLine) {
    RunnerProcess runner;
    runner.write("s.txt", "wait 1\n");
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--data", "data"});
    const RunResult result = runner.run(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, GetParam().line + "\n");
    EXPECT_FALSE(runner.exists("data")) << "nothing may run before the options are checked";
}

INSTANTIATE_TEST_SUITE_P(
    Options, RefusedOptions,
    ::testing::Values(
        BadOptions{{"--fast"}, "qorvash: command line:1: unknown option '--fast' (see --help)"},
        BadOptions{{"--headless", "--script"}, "qorvash: command line:2: --script needs a value"},
        BadOptions{{"--size", "640"},
                   "qorvash: command line:2: --size wants WIDTHxHEIGHT in pixels (1 to 8192), "
                   "got '640'"},
        BadOptions{{"--size", "0x100"},
                   "qorvash: command line:2: --size wants WIDTHxHEIGHT in pixels (1 to 8192), "
                   "got '0x100'"},
        BadOptions{{"--size", "9000x100"},
                   "qorvash: command line:2: --size wants WIDTHxHEIGHT in pixels (1 to 8192), "
                   "got '9000x100'"},
        BadOptions{{"--size", "-5x10"},
                   "qorvash: command line:2: --size wants WIDTHxHEIGHT in pixels (1 to 8192), "
                   "got '-5x10'"},
        BadOptions{{"--seed", "-1"},
                   "qorvash: command line:2: --seed wants a whole number 0 to 4294967295, got "
                   "'-1'"},
        BadOptions{{"--seed", "4294967296"},
                   "qorvash: command line:2: --seed wants a whole number 0 to 4294967295, got "
                   "'4294967296'"},
        BadOptions{{"--seed", "12abc"},
                   "qorvash: command line:2: --seed wants a whole number 0 to 4294967295, got "
                   "'12abc'"},
        BadOptions{{"--ads", "maybe"},
                   "qorvash: command line:2: --ads wants ok, fail or none, got 'maybe'"},
        BadOptions{{"--host-ad", "true"},
                   "qorvash: command line:2: --host-ad wants yes or no, got 'true'"},
        BadOptions{{"--script", "s.txt"},
                   "qorvash: command line:1: --script and --autoplay need --headless"},
        BadOptions{{"--autoplay"},
                   "qorvash: command line:1: --script and --autoplay need --headless"},
        BadOptions{{"--headless"},
                   "qorvash: command line:1: --headless needs --script FILE or --autoplay"},
        BadOptions{{"--headless", "--autoplay", "--script", "s.txt"},
                   "qorvash: command line:3: --script and --autoplay cannot be used together"},
        BadOptions{{"--headless", "--autoplay", "--record", "r.txt"},
                   "qorvash: command line:3: --record records play in the window only"}));

TEST(Help, PrintsUsageAndEndsWell) {
    RunnerProcess runner;
    const RunResult result = runner.run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    for (const char* option :
         {"--headless", "--script", "--autoplay", "--data", "--assets", "--trace", "--shots",
          "--size", "--seed", "--ads", "--host-ad", "--record"})
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
}

TEST(Folders, UnusableOnesAreRefusedBeforeTheGameStarts) {
    RunnerProcess runner;
    runner.write("s.txt", "wait 1\n");
    runner.write("file", "");
    const struct {
        std::vector<std::string> args;
        std::string what;
    } cases[] = {
        {{"--data", "file/data"}, "cannot use 'file/data' as the data folder"},
        {{"--assets", "no-such-folder"}, "no asset folder 'no-such-folder'"},
        {{"--shots", "file/shots"}, "cannot make the screenshot folder 'file/shots'"},
        {{"--trace", "no-such-folder/t.jsonl"},
         "cannot write the trace to 'no-such-folder/t.jsonl'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--script", "s.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult result = runner.run(args);
        EXPECT_EQ(result.exitCode, 2) << c.what;
        EXPECT_EQ(result.err, "qorvash: command line:0: " + c.what + "\n");
    }
}

TEST(Trace, DashWritesJsonLinesToStandardOutput) {
    RunnerProcess runner;
    runner.write("s.txt", "wait 0.1\n");
    const RunResult result =
        runner.run({"--headless", "--script", "s.txt", "--trace", "-", "--data", "data"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("{\"t\":0.000,\"frame\":0,\"ev\":", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("\"ev\":\"scene_running\",\"name\":\"SplashScreen\""),
              std::string::npos);
}

TEST(Data, ANewFolderIsAFirstLaunchAndAnOldOneIsNot) {
    RunnerProcess runner;
    ASSERT_EQ(runner.runScript("wait 0.1\n").exitCode, 0);
    EXPECT_TRUE(runner.exists("data/UserDefault.xml"));
    const auto firstLaunch = [&runner] {
        for (const std::string& line : runner.events("setting"))
            if (line.find("isGameLaunchFirstTime") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(firstLaunch());
    ASSERT_EQ(runner.runScript("wait 0.1\n").exitCode, 0);
    EXPECT_FALSE(firstLaunch());
}

TEST(Data, WithoutTheOptionAHeadlessRunLeavesNoFolderBehind) {
    RunnerProcess runner;
    runner.write("s.txt", "wait 0.1\n");
    const RunResult result = runner.run({"--headless", "--script", "s.txt", "--trace", "t.jsonl"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(runner.read("t.jsonl").find("isGameLaunchFirstTime"), std::string::npos);
    EXPECT_FALSE(runner.exists("UserDefault.xml"));
}

} // namespace
