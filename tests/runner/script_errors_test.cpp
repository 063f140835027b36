// Bad scenario scripts are refused whole, with the file and line of the first bad line,
// exit code 2 and nothing run.
#include "tests/runner/RunnerProcess.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

// Feeds scenario scripts to the runner through RunnerProcess and compares the exit code and the
// error text it gives back. A table of bad lines drives one parameterised test, which sets each
// line into the same small script. The plain tests below cover what the table cannot: a script
// that cannot be read, odd spacing that is accepted, and two bad lines in one script. Error texts
// are compared whole, so a new wording in the runner needs the same wording here.
struct BadLine {
    // Set into the script as it stands, without a line end; the test adds that.
    std::string line;
    // Only the message after the "qorvash: script.txt:3: " prefix, which the test puts in front.
    std::string what;
    // Prints the script line alone, and PrintedName builds the test name from it: "wait -1"
    // becomes wait_1. GoogleTest refuses two equal names in a suite, so two lines must differ in
    // more than punctuation; adding "wait 1" here would clash with "wait -1".
    friend void PrintTo(const BadLine& c, std::ostream* os) { *os << c.line; }
};

class RefusedLines : public ::testing::TestWithParam<BadLine> {};

// The bad line comes third, after a comment and a good line, and before more good lines.
TEST_P(RefusedLines, NameTheFileAndTheLine) {
    RunnerProcess runner;
    const RunResult result =
        runner.runScript("# set-up\nwait 1\n" + GetParam().line + "\nshot a.png\n");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "qorvash: script.txt:3: " + GetParam().what + "\n");
    EXPECT_FALSE(runner.exists("trace.jsonl"));
    EXPECT_FALSE(runner.exists("data"));
}

// The limit on durations follows from 60 frames a second and a signed 32-bit count: 35791394 * 60
// = 2147483640 still fits under 2147483647, and one second more does not. 1e30 is a readable
// number and so must meet this limit, while nan and inf are refused as numbers. In
// "x/../../a.json" the first ".." only undoes x and the second climbs out, so looking at the start
// of a path is not enough.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RefusedLines,
    ::testing::Values(
        BadLine{"jump 1 2", "unknown command 'jump'"}, BadLine{"Wait 1", "unknown command 'Wait'"},
        BadLine{"wait", "'wait' takes 1 argument, got 0"},
        BadLine{"wait 1 2", "'wait' takes 1 argument, got 2"},
        BadLine{"wait soon", "'soon' is not a number"},
        BadLine{"wait-for", "'wait-for' takes 1 argument, got 0"},
        BadLine{"wait-for cooking touch", "'wait-for' takes 1 argument, got 2"},
        BadLine{"wait -1", "a duration cannot be negative"},
        BadLine{"wait nan", "'nan' is not a number"}, BadLine{"wait inf", "'inf' is not a number"},
        BadLine{"tap 1", "'tap' takes 2 arguments, got 1"},
        BadLine{"tap 1 2 3", "'tap' takes 2 arguments, got 3"},
        BadLine{"tap 1 y", "'y' is not a number"}, BadLine{"tap 1x 2", "'1x' is not a number"},
        BadLine{"down 1", "'down' takes 2 to 3 arguments, got 1"},
        BadLine{"move 1 2 3 4", "'move' takes 2 to 3 arguments, got 4"},
        BadLine{"up 1 2 1.5", "touch id must be a whole number 0..1000"},
        BadLine{"up 1 2 -1", "touch id must be a whole number 0..1000"},
        BadLine{"drag 1 2 3 4", "'drag' takes 5 arguments, got 4"},
        BadLine{"drag 1 2 3 4 -0.5", "a duration cannot be negative"},
        BadLine{"wait 40000000", "a duration can be at most 35791394 seconds (what the frame "
                                 "counter holds)"},
        BadLine{"drag 1 2 3 4 1e30", "a duration can be at most 35791394 seconds (what the frame "
                                     "counter holds)"},
        BadLine{"shot ../a.png", "'../a.png' leaves the --shots folder"},
        BadLine{"dump x/../../a.json", "'x/../../a.json' leaves the --shots folder"},
        BadLine{"shot /tmp/a.png", "'/tmp/a.png' is an absolute path; names are taken inside "
                                   "--shots"},
        BadLine{"key", "'key' takes 1 argument, got 0"},
        BadLine{"key hyperspace", "unknown key 'hyperspace'"},
        BadLine{"background now", "'background' takes 0 arguments, got 1"},
        BadLine{"foreground 1", "'foreground' takes 0 arguments, got 1"},
        BadLine{"host", "'host' takes 1 argument, got 0"},
        BadLine{"host shareDone", "unknown host callback 'shareDone' (saveShareCallback, "
                                  "resetviewscale, resetviewscale1)"},
        BadLine{"host-result showApplovinFullAd", "'host-result' takes 2 arguments, got 1"},
        BadLine{"host-result showApplovinFullAd yes", "host-result value must be true or false"},
        BadLine{"host-result BannerLoad true",
                "'BannerLoad' returns nothing (host-result knows showApplovinFullAd)"},
        BadLine{"host-missing showAd", "unknown host method 'showAd' (showApplovinFullAd, "
                                       "BannerLoad, sharePhoto, showExitPop, showLoadingBar)"},
        BadLine{"ads received", "'ads' needs an event and a placement name"},
        BadLine{"ads received home now", "'ads received' takes one placement name"},
        BadLine{"ads failed home", "'ads failed' needs a placement name and an error text"},
        BadLine{"ads available home", "'ads available' takes a placement name and true or false"},
        BadLine{"ads available home 1", "'ads available' value must be true or false"},
        BadLine{"ads shown home", "unknown ads event 'shown' (received, failed, available)"},
        BadLine{"review", "'review' takes 1 argument, got 0"},
        BadLine{"review never", "unknown review answer 'never' (display, rate, decline, later)"},
        BadLine{"capture", "'capture' takes 1 argument, got 0"},
        BadLine{"capture ok", "'capture' only knows 'fail'"},
        BadLine{"shot", "'shot' takes 1 argument, got 0"},
        BadLine{"dump a.json b.json", "'dump' takes 1 argument, got 2"},
        BadLine{"quit now", "'quit' takes 0 arguments, got 1"}),
    PrintedName());

TEST(Scripts, AMissingScriptIsRefused) {
    RunnerProcess runner;
    // The arguments are spelled out because runScript() brings a script of its own. The trace is
    // named so that its absence can be checked below.
    const RunResult result =
        runner.run({"--headless", "--script", "gone.txt", "--trace", "t.jsonl"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              "qorvash: gone.txt:0: cannot read the script: No such file or directory\n");
    EXPECT_FALSE(runner.exists("t.jsonl"));
}

TEST(Scripts, AFolderIsNoScript) {
    RunnerProcess runner;
    // The file inside is there only to make the folder exist.
    runner.write("scripts/keep", "");
    const RunResult result = runner.run({"--headless", "--script", "scripts"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "qorvash: scripts:0: is a folder, not a script\n");
}

TEST(Scripts, CommentsBlankLinesAndSpacingAreAccepted) {
    RunnerProcess runner;
    // Covers an empty first line, a comment alone, a tab before the command, runs of spaces and a
    // comment after an argument. Coordinates may use an exponent or be negative, here x 100 and y
    // -20; only durations have to be 0 or more, and 0 itself passes.
    const RunResult result = runner.runScript("\n# only a comment\n\t wait   0.5   # half\n"
                                              "tap 1e2 -20\n\nwait 0\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(Scripts, TheFirstBadLineIsTheOneNamed) {
    RunnerProcess runner;
    const RunResult result = runner.runScript("wait 1\nwait x\nnope\n");
    EXPECT_EQ(result.err, "qorvash: script.txt:2: 'x' is not a number\n");
}

} // namespace
