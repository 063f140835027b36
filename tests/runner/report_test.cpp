// --report: a script's page has the timeline's scene bands, a mark with its trace line for
// each event and every screenshot embedded; a failing run (exit 1 or 2) still writes it with
// the failing line on top; a monkey run's page names where each event went and the seed.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(Report, AScriptsPageHasItsScenesMarksAndScreenshots) {
    RunnerProcess runner;
    // The two shots fix the image counts below at 2, and the tap between them changes the sound
    // setting whose mark is looked up later.
    const RunResult result =
        runner.runScript("wait 1\nshot splash.png\nwait 5\ntap 575 65\nwait 1\nshot home.png\n",
                         {"--report", "run.html"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string page = runner.read("run.html");
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // page begins.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(page.find("class=\"failure\""), std::string::npos);
    EXPECT_NE(page.find("--report run.html"), std::string::npos) << "the command line";
    for (const char* scene : {"SplashScreen", "Main_Screen"})
        EXPECT_NE(page.find("data-scene=\"" + std::string(scene) + "\""), std::string::npos);
    EXPECT_EQ(count(page, "<img "), 2u);
    // With as many embedded sources as image tags, no screenshot is left as a reference to a file
    // beside the page.
    EXPECT_EQ(count(page, "src=\"data:image/png;base64,"), 2u);
    // The sound switch's setting, with its trace line to hover over.
    const std::string setting = runner.events("setting").back();
    // The trace line is JSON, and its double quotes stand in the page as entities: {"t" becomes
    // {&quot;t&quot;. Only the quote is translated here, so the comparison relies on the line
    // holding no other character that the page escapes.
    std::string escaped;
    for (char c : setting)
        escaped += c == '"' ? std::string("&quot;") : std::string(1, c);
    EXPECT_NE(page.find("<title>" + escaped + "</title>"), std::string::npos) << setting;
    // The search starts at the end of the drawing, because an SVG may name its namespace by a web
    // address that is never fetched.
    EXPECT_EQ(page.find("http://", page.find("</svg>")), std::string::npos) << "nothing fetched";
}

TEST(Report, AFailingRunWritesItsPageWithTheFailingLineOnTop) {
    RunnerProcess runner;
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string failure;
    } cases[] = {
        {{"--headless", "--script", "early.txt"},
         1,
         "exit 1: shot: no frame drawn yet, out/shots/early.png not written</p>"},
        {{"--headless", "--script", "bad.txt"}, 2, "qorvash: bad.txt:1: "},
        {{"--headless", "--autoplay", "--size", "0x0"}, 2, "qorvash: command line:4: --size"},
        {{"--headless", "--autoplay", "--assets", "nowhere"}, 2, "no asset folder"},
    };
    runner.write("early.txt", "shot early.png\n");
    runner.write("bad.txt", "tap 1\n");
    for (const auto& c : cases) {
        // The cases share one folder and one page name; without the removal, a run that wrote
        // nothing would be judged by the page of the case before it.
        runner.remove("run.html");
        std::vector<std::string> args = c.args;
        // Adding the option at the end leaves the case's own arguments in their places, on which
        // the "command line:4" message depends.
        args.insert(args.end(), {"--report", "run.html"});
        ASSERT_EQ(runner.run(args).exitCode, c.exitCode) << c.failure;
        const std::string page = runner.read("run.html");
        const size_t failure = page.find("<p class=\"failure\">exit " + std::to_string(c.exitCode));
        ASSERT_NE(failure, std::string::npos) << c.failure;
        EXPECT_LT(failure, page.find("<h1>")) << "on top";
        // Searching from the failure paragraph onward keeps an earlier occurrence of the same text
        // from satisfying the check.
        EXPECT_NE(page.find(c.failure, failure), std::string::npos) << page.substr(failure, 200);
    }
}

TEST(Report, AReportThatCannotBeWrittenIsRefusedBeforeTheRun) {
    RunnerProcess runner;
    // The script alone would play to its end, so the exit code 2 comes from the report's path,
    // whose folders do not exist.
    const RunResult result = runner.runScript("wait 1\n", {"--report", "no/such/run.html"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--report: cannot write the report to 'no/such/run.html'"),
              std::string::npos)
        << result.err;
}

TEST(Report, AMonkeysPageSaysWhereEachEventWentAndTheSeed) {
    RunnerProcess runner;
    const RunResult result = runner.run({"--headless", "--monkey", "30", "--seed", "5", "--size",
                                         "90x160", "--data", "data", "--report", "monkey.html"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string page = runner.read("monkey.html");
    // The closing tag straight after the seed shows that the replay command ends there: the size,
    // data folder and report options of this run are not repeated in it.
    EXPECT_NE(page.find("replay with <code>qorvash --headless --monkey 30 --seed 5</code>"),
              std::string::npos);
    // The counts below run from this table to the end of the page, so rows that come before it do
    // not disturb the sum of 30 events and one header.
    const size_t events = page.find("<table class=\"events\">");
    ASSERT_NE(events, std::string::npos);
    // A header row and one row an event, each naming its screen.
    EXPECT_EQ(count(page.substr(events), "<tr>"), 31u);
    EXPECT_EQ(count(page.substr(events), "<td></td>"), 0u) << "every event has its screen";
    EXPECT_NE(page.find("data-row=\"monkey\""), std::string::npos);
}

} // namespace
