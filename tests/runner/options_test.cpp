// The command line: every option accepted where it belongs, every bad one refused with exit
// code 2 and one line naming the argument, before anything runs.
#include "tests/runner/RunnerProcess.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A refused command line: the arguments, the argument the refusal names (0: none) and what
// it says of it.
struct BadOptions {
    std::vector<std::string> args;
    // Counted from 1 over the whole command line the test passes, not over `args` alone.
    // RefusedFolders puts three arguments in front, so the value in {"--data", "file/data"} is
    // argument 5 there.
    int at = 0;
    std::string says;

    // The whole of standard error.
    std::string line() const {
        return "qorvash: command line:" + std::to_string(at) + ": " + says + "\n";
    }
    // GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so a
    // failing case shows its command line instead of raw bytes.
    friend void PrintTo(const BadOptions& c, std::ostream* os) {
        for (size_t i = 0; i < c.args.size(); ++i)
            *os << (i ? " " : "") << c.args[i];
    }
};

// The value goes into both the argument and the expected message, so the two cannot drift apart.
// The refusal names argument 2, the value, not the option before it.
BadOptions badSize(const std::string& got) {
    return {
        {"--size", got}, 2, "--size wants WIDTHxHEIGHT in pixels (1 to 8192), got '" + got + "'"};
}

// The upper bound is 2^32 - 1, so the case "4294967296" is the first whole number that is too
// large. "12abc" shows that leading digits alone are not enough.
BadOptions badSeed(const std::string& got) {
    return {{"--seed", got}, 2, "--seed wants a whole number 0 to 4294967295, got '" + got + "'"};
}

// Standard error is compared whole, so a second line, a warning or a missing line end fails the
// case as surely as a wrong message.
void expectRefused(const RunResult& result, const BadOptions& options) {
    EXPECT_EQ(result.exitCode, 2) << options.says;
    EXPECT_EQ(result.err, options.line());
}

class RefusedOptions : public ::testing::TestWithParam<BadOptions> {};

TEST_P(RefusedOptions, EndWithExitTwoAndOneLine) {
    RunnerProcess runner;
    // The script exists, so the cases that name s.txt are refused for their combination of options
    // and not for a file that cannot be read.
    runner.write("s.txt", "wait 1\n");
    std::vector<std::string> args = GetParam().args;
    // Added at the end, so the positions in `at` still hold. It also follows the cases that end
    // too early: in "--headless --script --data data" the option --data must not be taken as the
    // script's name, nor as the second trace of --compare.
    args.insert(args.end(), {"--data", "data"});
    expectRefused(runner.run(args), GetParam());
    // The data folder serves as the sign that a run began: it must still be absent after the
    // refusal.
    EXPECT_FALSE(runner.exists("data")) << "nothing may run before the options are checked";
}

// When options clash, `at` fixes which one is named. With "--headless --autoplay --script s.txt"
// it is argument 3, --script, but with --compare after --autoplay it is argument 2, --autoplay. An
// option that lacks its partner, as --script without --headless, is named itself.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedOptions,
    ::testing::Values(
        BadOptions{{"--fast"}, 1, "unknown option '--fast' (see --help)"},
        BadOptions{{"--headless", "--script"}, 2, "--script needs a value"}, badSize("640"),
        badSize("0x100"), badSize("9000x100"), badSize("-5x10"), badSeed("-1"),
        badSeed("4294967296"), badSeed("12abc"),
        BadOptions{{"--ads", "maybe"}, 2, "--ads wants ok, fail or none, got 'maybe'"},
        BadOptions{{"--host-ad", "true"}, 2, "--host-ad wants yes or no, got 'true'"},
        BadOptions{{"--rating", "later"}, 2, "--rating wants yes or no, got 'later'"},
        BadOptions{{"--script", "s.txt"}, 1, "--script and --autoplay need --headless"},
        BadOptions{{"--autoplay"}, 1, "--script and --autoplay need --headless"},
        BadOptions{{"--headless"}, 1, "--headless needs --script FILE, --autoplay or --monkey N"},
        BadOptions{{"--headless", "--autoplay", "--script", "s.txt"},
                   3,
                   "--script and --autoplay cannot be used together"},
        BadOptions{{"--headless", "--autoplay", "--record", "r.txt"},
                   3,
                   "--record records play in the window only"},
        BadOptions{{"--monkey", "10"}, 1, "--monkey needs --headless"},
        BadOptions{{"--headless", "--monkey", "0"},
                   3,
                   "--monkey wants a number of events, 1 to 100000000, got '0'"},
        BadOptions{{"--headless", "--autoplay", "--monkey", "5"},
                   3,
                   "--monkey plays by itself, without --script or --autoplay"},
        BadOptions{{"--headless", "--hash-every", "often"},
                   3,
                   "--hash-every wants a number of frames, 0 (none) to 1000000, got 'often'"},
        BadOptions{{"--compare", "a.jsonl"}, 1, "--compare needs two trace files"},
        BadOptions{{"--headless", "--autoplay", "--compare", "a.jsonl", "b.jsonl"},
                   2,
                   "--compare reads two traces and plays nothing"},
        BadOptions{{"--report", "r.html"}, 1, "--report writes the page of a headless run"}),
    PrintedName());

// The options, every script line with its arguments, the keys, the coordinate frame and the
// default folders.
TEST(Help, PrintsUsageAndEndsWell) {
    RunnerProcess runner;
    const RunResult result = runner.run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    // Only fragments are looked for, so the text around them may be reworded freely. EXPECT rather
    // than ASSERT lets one run list every fragment that is missing. A new option has to be added
    // here by hand to be covered.
    for (const char* part : {"--headless",
                             "--script",
                             "--autoplay",
                             "--data",
                             "--assets",
                             "--trace",
                             "--shots",
                             "--size",
                             "--seed",
                             "--ads",
                             "--host-ad",
                             "--rating",
                             "--record",
                             "--monkey",
                             "--log",
                             "--report FILE",
                             "--hash-every N",
                             "--dump-on-diff",
                             "--compare A.jsonl B.jsonl",
                             "--version",
                             "wait SECONDS",
                             "wait-for STATE | wait-for touch",
                             "tap X Y",
                             "down|move|up X Y [ID]",
                             "drag X1 Y1 X2 Y2 SECONDS",
                             "then up at 2",
                             "key back",
                             "background | foreground",
                             "host CALLBACK",
                             "host-result showApplovinFullAd true|false",
                             "host-missing METHOD",
                             "ads received NAME",
                             "ads failed NAME TEXT",
                             "ads available NAME true|false",
                             "review display|rate|decline|later",
                             "capture fail",
                             "shot FILE.png",
                             "dump FILE.json",
                             "quit",
                             "Escape or Backspace",
                             "640 x 1136",
                             "y up",
                             "~/.local/share/qorvash",
                             "default out/shots"})
        EXPECT_NE(result.out.find(part), std::string::npos) << part;
}

TEST(Version, PrintsTheVersionAndEndsWell) {
    RunnerProcess runner;
    const RunResult result = runner.run({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    // rfind with position 0 can match only at the start, so this is a prefix test: the major
    // version is fixed at 1 and the rest may change.
    EXPECT_EQ(result.out.rfind("qorvash 1.", 0), 0u) << result.out;
    EXPECT_EQ(result.out.back(), '\n');
}

class RefusedFolders : public ::testing::TestWithParam<BadOptions> {};

// Unlike RefusedOptions, these command lines are well formed by themselves; what refuses them is
// the state of the disk, which the files written first set up.
TEST_P(RefusedFolders, AreRefusedBeforeTheGameStarts) {
    RunnerProcess runner;
    runner.write("s.txt", "wait 1\n");
    // A plain file where a folder is wanted: nothing can be created below it, so "file/data" and
    // "file/shots" must fail.
    runner.write("file", "");
    // Makes "empty" a folder that exists but has no Default2.png, which sets its refusal apart
    // from that of "no-such-folder".
    runner.write("empty/readme.txt", "");
    // These three come first and count in `at`. With "--seed 3 --trace PATH" behind them, the
    // seed's value is argument 5, --trace is 6 and the path is 7.
    std::vector<std::string> args = {"--headless", "--script", "s.txt"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    expectRefused(runner.run(args), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RefusedFolders,
    ::testing::Values(
        BadOptions{{"--data", "file/data"}, 5, "--data: cannot use 'file/data' as the data folder"},
        BadOptions{{"--assets", "no-such-folder"}, 5, "--assets: no asset folder 'no-such-folder'"},
        BadOptions{{"--assets", "empty"},
                   5,
                   "--assets: 'empty' is not the game's asset folder (no Default2.png)"},
        BadOptions{{"--shots", "file/shots"},
                   5,
                   "--shots: cannot make the screenshot folder 'file/shots'"},
        BadOptions{{"--seed", "3", "--trace", "no-such-folder/t.jsonl"},
                   7,
                   "--trace: cannot write the trace to 'no-such-folder/t.jsonl'"}),
    PrintedName());

TEST(Trace, DashWritesJsonLinesToStandardOutput) {
    RunnerProcess runner;
    runner.write("s.txt", "wait 0.1\n");
    const RunResult result =
        runner.run({"--headless", "--script", "s.txt", "--trace", "-", "--data", "data"});
    EXPECT_EQ(result.exitCode, 0);
    // The first event has to start at the very first byte, so nothing else may be printed ahead of
    // the trace when it shares standard output.
    EXPECT_EQ(result.out.rfind("{\"t\":0.000,\"frame\":0,\"ev\":", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("\"ev\":\"scene_running\",\"name\":\"SplashScreen\""),
              std::string::npos);
}

// The game's own log lines (a touch move's point, the launch) are in the trace always and on
// the terminal only with --log.
TEST(Log, TheGamesLinesReachTheTerminalOnlyWithLog) {
    RunnerProcess runner;
    const std::string script = "wait 6\ndown 300 300\nmove 310 310\nup 310 310\nwait 0.1\n";
    const RunResult quiet = runner.runScript(script);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");
    // Read before the second run, because events() answers for the last runScript only. This way
    // the lines are shown to be in the trace of the run without --log.
    const std::vector<std::string> logs = runner.events("log");
    EXPECT_NE(std::find_if(logs.begin(), logs.end(),
                           [](const std::string& line) {
                               return line.find("\"text\":\"x=310,y=310\"") != std::string::npos;
                           }),
              logs.end());
    const RunResult told = runner.runScript(script, {"--log"});
    EXPECT_EQ(told.exitCode, 0);
    // The exact text also fixes the count: the move logs its point once, and the finger going down
    // at 300,300 or up at 310,310 adds no line.
    EXPECT_EQ(told.err, "main: appInit\nx=310,y=310\n");
}

// Both runs use one RunnerProcess and so the same "data/" folder; the second finds the
// UserDefault.xml that the first left there.
TEST(Data, ANewFolderIsAFirstLaunchAndAnOldOneIsNot) {
    RunnerProcess runner;
    ASSERT_EQ(runner.runScript("wait 0.1\n").exitCode, 0);
    EXPECT_TRUE(runner.exists("data/UserDefault.xml"));
    // Reads the trace anew at each call, so it tells of the latest run. It has to be called
    // between the two runs to say anything about the first.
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
    // Calls run() directly, since runScript would pass a data folder of its own and hide the
    // default being tested.
    const RunResult result = runner.run({"--headless", "--script", "s.txt", "--trace", "t.jsonl"});
    EXPECT_EQ(result.exitCode, 0);
    // The setting that marks a first launch is in the trace, so the run did start with fresh data
    // although no folder was named.
    EXPECT_NE(runner.read("t.jsonl").find("isGameLaunchFirstTime"), std::string::npos);
    EXPECT_FALSE(runner.exists("UserDefault.xml"));
}

} // namespace
