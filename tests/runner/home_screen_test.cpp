// Scenario lines played against the home screen: design points reach the same button at any
// window size, the back key asks the host for its exit dialog, and the scripted host's
// methods go missing when a script says so.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

namespace {

// The splash hands over at 2.5 s; the buttons have slid in by 5.0 s.
constexpr const char* kAtHome = "wait 6\n";

// The part is matched as plain text within one line, so it may span several neighbouring fields,
// but only in the order and spacing the trace writes them.
bool has(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(HomeScreen, ATapInDesignPointsHitsTheSoundButtonAtAnySize) {
    // The sizes are the design frame itself, exactly half of it, a wide window and a very narrow
    // one. Each gets its own runner with a new data folder, so the tap is the first switch of the
    // music and has to write false.
    for (const char* size : {"640x1136", "320x568", "1280x720", "100x900"}) {
        RunnerProcess runner;
        ASSERT_EQ(
            runner.runScript(std::string(kAtHome) + "tap 575 70\nwait 0.1\n", {"--size", size})
                .exitCode,
            0);
        EXPECT_TRUE(has(runner.events("setting"), "\"key\":\"isMusicOn\",\"type\":\"bool\","
                                                  "\"value\":false"))
            << size;
    }
}

TEST(HomeScreen, APressThatMissesEveryButtonChangesNothing) {
    RunnerProcess runner;
    ASSERT_EQ(runner.runScript(std::string(kAtHome) + "tap 320 300\nwait 0.1\n").exitCode, 0);
    // No key is named, so a false written for any setting fails the test, including one written
    // during start-up.
    EXPECT_FALSE(has(runner.events("setting"), "\"value\":false"));
}

TEST(HomeScreen, DownAndUpMakeATapWithoutAFrameBetween) {
    RunnerProcess runner;
    // No wait stands between the two lines, so both touches arrive before the next frame. The 4 is
    // the touch ID and has to be the same in both for the up to end that press.
    ASSERT_EQ(
        runner.runScript(std::string(kAtHome) + "down 575 70 4\nup 575 70 4\nwait 0.1\n").exitCode,
        0);
    EXPECT_TRUE(has(runner.events("setting"), "\"key\":\"isMusicOn\",\"type\":\"bool\","
                                              "\"value\":false"));
}

TEST(HomeScreen, TheBackKeyAsksTheHostUntilTheMethodGoesMissing) {
    RunnerProcess runner;
    // host-missing counts from its own line on: the first key press finds the method and the
    // second does not. The second press uses escape, which has to act as back does.
    ASSERT_EQ(runner
                  .runScript(std::string(kAtHome) +
                             "key back\nwait 1.2\nhost-missing showExitPop\nkey escape\n"
                             "wait 0.1\n")
                  .exitCode,
              0);
    const std::vector<std::string> host = runner.events("host");
    // This has to stop the test on failure, because both entries are indexed below. It also shows
    // that nothing else called the host.
    ASSERT_EQ(host.size(), 2u);
    EXPECT_NE(host[0].find("\"method\":\"showExitPop\",\"sig\":\"()V\",\"args\":[],\"found\":true"),
              std::string::npos);
    EXPECT_NE(
        host[1].find("\"method\":\"showExitPop\",\"sig\":\"()V\",\"args\":[],\"found\":false"),
        std::string::npos);
}

TEST(HomeScreen, AdsReceivedAfterTheSplashSqueezesTheScene) {
    RunnerProcess runner;
    ASSERT_EQ(runner
                  .runScript(std::string(kAtHome) + "ads received home\nwait 1.1\n"
                                                    "dump d.json\n")
                  .exitCode,
              0);
    EXPECT_TRUE(has(runner.events("log"), "ADMOB ADS IS CREATE"));
    // The same ratio has to appear as a stored setting and as the scene's vertical scale.
    EXPECT_TRUE(has(runner.events("setting"), "\"key\":\"AdScaleRatio\",\"type\":\"float\","
                                              "\"value\":0.914"));
    // The empty path is the scene itself. Its position and scaleX stay as they were, so only the
    // height shrinks.
    EXPECT_NE(runner.read("out/shots/d.json").find("\"path\":\"\",\"type\":\"Scene\",\"tag\":-1,\"x\":0.0,"
                                         "\"y\":0.0,\"z\":0,\"scaleX\":1.0,\"scaleY\":0.914"),
              std::string::npos)
        << runner.read("out/shots/d.json").substr(0, 300);
}

TEST(HomeScreen, DumpNamesThePicturesOfTheButtons) {
    RunnerProcess runner;
    ASSERT_EQ(runner.runScript(std::string(kAtHome) + "dump d.json\n").exitCode, 0);
    const std::string json = runner.read("out/shots/d.json");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(json.rfind("{\"scene\":\"Main_Screen\"", 0), 0u);
    // The spelling sounodn.png is the one the dump gives; correcting it only here would make the
    // test fail.
    for (const char* picture : {"\"texture\":\"play.png\"", "\"texture\":\"sounodn.png\"",
                                "\"texture\":\"moreapp.png\"", "\"texture\":\"main_title.png\""})
        EXPECT_NE(json.find(picture), std::string::npos) << picture;
}

} // namespace
