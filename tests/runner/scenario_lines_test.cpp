// What each scenario line does to the running game, read from the trace and the files the
// run writes.
#include "tests/runner/RunnerProcess.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool hasLine(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&part](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

class ScenarioLines : public ::testing::Test {
  protected:
    // Runs the script and expects it to play to the end.
    void play(const std::string& script, std::vector<std::string> extra = {}) {
        const RunResult result = runner.runScript(script, std::move(extra));
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    std::vector<std::string> logs() const { return runner.events("log"); }

    RunnerProcess runner;
};

TEST_F(ScenarioLines, WaitAdvancesVirtualTimeByWholeFrames) {
    const struct {
        std::string script;
        std::string stamp;
    } cases[] = {
        {"wait 1\nbackground\n", "{\"t\":1.000,\"frame\":60,"},
        {"wait 0.5\nwait 0.25\nbackground\n", "{\"t\":0.750,\"frame\":45,"},
        {"wait 0\nbackground\n", "{\"t\":0.000,\"frame\":0,"},
        {"wait 0.009\nbackground\n", "{\"t\":0.017,\"frame\":1,"},
    };
    for (const auto& c : cases) {
        play(c.script);
        const std::vector<std::string> stops = runner.events("frame_loop");
        ASSERT_EQ(stops.size(), 1u) << c.script;
        EXPECT_EQ(stops[0].rfind(c.stamp, 0), 0u) << c.script << stops[0];
    }
}

TEST_F(ScenarioLines, BackgroundStopsTheLoopAndForegroundStartsIt) {
    play("wait 1\nbackground\nwait 2\nforeground\nwait 1\nbackground\n");
    const std::vector<std::string> loop = runner.events("frame_loop");
    ASSERT_EQ(loop.size(), 3u);
    EXPECT_EQ(loop[0], "{\"t\":1.000,\"frame\":60,\"ev\":\"frame_loop\",\"op\":\"stop\"}");
    // Time goes on while the loop is stopped; frames do not.
    EXPECT_EQ(loop[1], "{\"t\":3.000,\"frame\":60,\"ev\":\"frame_loop\",\"op\":\"start\"}");
    EXPECT_EQ(loop[2], "{\"t\":4.000,\"frame\":120,\"ev\":\"frame_loop\",\"op\":\"stop\"}");
    const std::vector<std::string> music = runner.events("music");
    ASSERT_GE(music.size(), 2u);
    EXPECT_TRUE(hasLine(music, "\"op\":\"pause\""));
    EXPECT_TRUE(hasLine(music, "\"op\":\"resume\""));
}

// A touch that is still down takes a move and an end quietly; one that has ended (or never
// began) makes the input log that it ignored them. A drag lifts its finger at its end.
TEST_F(ScenarioLines, TouchLinesBeginMoveAndEndFingers) {
    const struct {
        std::string script;
        bool ignoredEnd;
    } cases[] = {
        {"down 10 10\nup 10 10\n", false},
        {"tap 10 10\nup 10 10\n", true},
        {"drag 10 10 300 300 0.5\nup 300 300\n", true},
        {"down 10 10 3\nmove 20 20 3\nup 20 20 3\n", false},
        {"down 10 10 3\nup 20 20\n", true},
        {"up 20 20 7\n", true},
    };
    for (const auto& c : cases) {
        play(c.script);
        EXPECT_EQ(hasLine(logs(), "ignored"), c.ignoredEnd) << c.script;
    }
}

TEST_F(ScenarioLines, TapAndDragTakeTheirFrames) {
    play("tap 100 100\nbackground\n");
    EXPECT_TRUE(hasLine(runner.events("frame_loop"), "\"frame\":1,"));
    play("drag 0 0 100 100 0.5\nbackground\n");
    EXPECT_TRUE(hasLine(runner.events("frame_loop"), "\"frame\":30,"));
    play("drag 0 0 100 100 0\nbackground\n");
    EXPECT_TRUE(hasLine(runner.events("frame_loop"), "\"frame\":1,"));
}

TEST_F(ScenarioLines, HostCallbacksComeThroughTheMainThread) {
    const struct {
        std::string callback;
        std::string setting;
    } cases[] = {
        {"resetviewscale", "\"key\":\"AdScaleRatio\",\"type\":\"float\",\"value\":0.92"},
        {"resetviewscale1", "\"key\":\"AdScaleRatio\",\"type\":\"float\",\"value\":1.0"},
    };
    for (const auto& c : cases) {
        play("wait 1\nhost " + c.callback + "\nwait 0.1\n");
        const std::vector<std::string> settings = runner.events("setting");
        // Posted from the host's thread, the work runs at the start of the next frame.
        EXPECT_TRUE(hasLine(settings, "{\"t\":1.017,\"frame\":61,\"ev\":\"setting\"," + c.setting))
            << c.callback;
    }
    play("host saveShareCallback\nwait 0.1\n");
}

TEST_F(ScenarioLines, AdsAndReviewLinesReachTheScriptedPlugins) {
    const struct {
        std::string line;
        std::string log;
    } cases[] = {
        {"ads received home", "ads: callback for home dropped: no listener set"},
        {"ads failed gameover no fill today", "ads: callback for gameover dropped"},
        {"review display", "review: display dropped: no listener set"},
        {"review rate", "review: rate dropped: no listener set"},
        {"review decline", "review: decline dropped: no listener set"},
        {"review later", "review: later dropped: no listener set"},
    };
    // At launch nothing listens yet: the plug-in hands the callback on and it is dropped.
    for (const auto& c : cases) {
        play(c.line + "\nwait 0.1\n");
        EXPECT_TRUE(hasLine(logs(), c.log)) << c.line;
    }
    play("ads available home true\nads available home false\nwait 0.1\n");
    EXPECT_FALSE(hasLine(logs(), "dropped"));
}

TEST_F(ScenarioLines, HostResultAndMissingAreAccepted) {
    play("host-result showApplovinFullAd true\nhost-missing BannerLoad\nhost-missing sharePhoto\n"
         "capture fail\nwait 0.1\n");
}

TEST_F(ScenarioLines, ShotWritesTheFrameAtTheWindowSize) {
    const struct {
        std::vector<std::string> extra;
        std::string file;
        std::pair<int, int> size;
    } cases[] = {
        {{}, "out/shots/a.png", {640, 1136}},
        {{"--size", "320x568"}, "out/shots/a.png", {320, 568}},
        {{"--size", "200x100", "--shots", "shots"}, "shots/b.png", {200, 100}},
        {{"--shots", "shots"}, "shots/deeper/c.png", {640, 1136}},
    };
    for (const auto& c : cases) {
        const std::string name = c.file.substr(c.file.find("shots/") + 6);
        play("wait 0.5\nshot " + name + "\n", c.extra);
        EXPECT_EQ(pngSize(runner.read(c.file)), c.size) << c.file;
    }
}

// A size of another shape than the design's shows the game letterboxed, as a resized window
// does: the frame keeps its proportions in the middle, with black bars beside it.
TEST_F(ScenarioLines, ShotOfAnotherShapeKeepsTheProportions) {
    play("wait 0.5\nshot square.png\n", {"--size", "1136x1136"});
    const std::string bytes = runner.read("out/shots/square.png");
    const engine::Image shot = engine::Image::decodePng(
        std::vector<uint8_t>(bytes.begin(), bytes.end()), "square.png");
    ASSERT_EQ(shot.width(), 1136);
    ASSERT_EQ(shot.height(), 1136);
    // The 640 x 1136 frame stands at x 248..887.
    const auto dark = [&shot](int x) {
        const uint8_t* p = shot.pixel(x, 568);
        return p[0] + p[1] + p[2] < 30;
    };
    for (int x : {0, 246, 889, 1135}) EXPECT_TRUE(dark(x)) << "a bar at x " << x;
    for (int x : {250, 568, 885}) EXPECT_FALSE(dark(x)) << "the game at x " << x;
}

// Frames nobody looks at may go undrawn headless; the one after each command is drawn.
TEST_F(ScenarioLines, ShotShowsTheLatestFrame) {
    play("wait 1\nshot splash.png\nwait 4\nshot home.png\nwait 0.5\ndown 1 1\nshot again.png\n");
    EXPECT_NE(runner.read("out/shots/splash.png"), runner.read("out/shots/home.png"));
    EXPECT_NE(runner.read("out/shots/home.png"), runner.read("out/shots/again.png"))
        << "the home screen moves";
    play("wait 1\nshot one.png\n");
    EXPECT_EQ(runner.read("out/shots/one.png"), runner.read("out/shots/splash.png"));
}

TEST_F(ScenarioLines, ShotBeforeAnyFrameEndsTheRunWithOneLine) {
    const RunResult result = runner.runScript("shot early.png\nwait 0.1\nshot late.png\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "shot: no frame drawn yet, out/shots/early.png not written\n");
    EXPECT_FALSE(runner.exists("out/shots/early.png"));
    EXPECT_FALSE(runner.exists("out/shots/late.png"));
}

TEST_F(ScenarioLines, DumpWritesTheSceneTreeWithEveryField) {
    play("wait 0.1\ndump tree.json\n");
    const std::string json = runner.read("out/shots/tree.json");
    EXPECT_EQ(json.rfind(
                  "{\"scene\":\"SplashScreen\",\"nodes\":[\n{\"path\":\"\",\"type\":\"Scene\",", 0),
              0u)
        << json;
    for (const char* field : {"\"path\":", "\"type\":", "\"tag\":", "\"x\":", "\"y\":", "\"z\":",
                              "\"scaleX\":", "\"scaleY\":", "\"rotation\":", "\"opacity\":",
                              "\"visible\":", "\"flipX\":", "\"actions\":", "\"box\":["})
        EXPECT_NE(json.find(field), std::string::npos) << field;
    EXPECT_NE(json.find("\"path\":\"SplashScreen[0]\",\"type\":\"SplashScreen\""),
              std::string::npos);
    EXPECT_NE(json.find("\"box\":[0.0,0.0,640.0,1136.0]"), std::string::npos);
}

TEST_F(ScenarioLines, QuitEndsTheScriptThere) {
    play("wait 1\nquit\nbackground\n");
    EXPECT_TRUE(runner.events("frame_loop").empty());
}

} // namespace
