// Autoplay plays whatever the build has, from launch, with a screenshot at each key moment
// and one line per stage, and ends well; a seed replays it.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Autoplay, PlaysFromLaunchAndWritesScreenshots) {
    RunnerProcess runner;
    const RunResult result = runner.run(
        {"--headless", "--autoplay", "--shots", "shots", "--data", "data", "--trace", "t.jsonl"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind("autoplay: ", 0), 0u) << result.out;
    EXPECT_EQ(pngSize(runner.read("shots/01-splash.png")), std::make_pair(640, 1136));
    EXPECT_EQ(pngSize(runner.read("shots/02-home.png")), std::make_pair(640, 1136));
    EXPECT_NE(result.out.find("autoplay: Main_Screen  back home\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("autoplay: view_2       both sides grilled, skewer served\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(pngSize(runner.read("shots/12-grilling-served.png")), std::make_pair(640, 1136));
    EXPECT_NE(result.out.find("autoplay: view_3       12 bites; the settings panel opened\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(pngSize(runner.read("shots/17-serving-eaten.png")), std::make_pair(640, 1136));
    EXPECT_NE(runner.read("t.jsonl").find("\"scene_running\",\"name\":\"SplashScreen\""),
              std::string::npos);
    // Each line of standard output is one stage.
    size_t lines = 0;
    for (char c : result.out)
        lines += c == '\n';
    size_t shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(runner.folder() + "shots"))
        shots += entry.path().extension() == ".png";
    EXPECT_GE(shots, 1u);
    EXPECT_GE(lines, 1u);
}

// The praise clips of the serving stage come from the seeded source: a seed replays the whole
// game's trace byte for byte, praise included.
TEST(Autoplay, ASeedReplaysTheWholeGamesTrace) {
    RunnerProcess runner;
    const auto playWithSeed = [&runner] {
        runner.remove("data");
        const RunResult result = runner.run(
            {"--headless", "--autoplay", "--seed", "5", "--data", "data", "--trace", "t.jsonl"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return runner.read("t.jsonl");
    };
    const std::string first = playWithSeed();
    EXPECT_NE(first.find("\"file\":\"eating.mp3\""), std::string::npos) << "played to the bites";
    EXPECT_EQ(playWithSeed(), first);
}

// An asset folder with the splash but nothing of the home screen: there is no play button, the
// autoplay says so in its line and the run fails.
TEST(Autoplay, APlayThatCannotGoOnEndsTheRunWithExitCodeOne) {
    RunnerProcess runner;
    runner.write("assets/Default2.png",
                 readFileBytes(std::string(QORVASH_ASSETS_DIR) + "/Default2.png"));
    const RunResult result =
        runner.run({"--headless", "--autoplay", "--assets", "assets", "--data", "data"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("autoplay: Main_Screen  no play button to tap\n"), std::string::npos)
        << result.out;
}

} // namespace
