// What each scenario line does to the running game, read from the trace and the files the
// run writes.
#include "tests/runner/RunnerProcess.h"
#include "tests/support/CaseName.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace {

// True when at least one line contains the part anywhere in it; an empty list gives false.
bool hasLine(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&part](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

// The runs of one test share a runner. The trace read after a run is that of the latest run, while
// pictures written by an earlier one can still be read.
class ScenarioLines : public ::testing::Test {
  protected:
    // Runs the script and expects it to play to the end.
    void play(const std::string& script, std::vector<std::string> extra = {}) {
        // The exit code is the whole check here, with the run's error output as the message. A
        // failed assertion leaves only this helper, not the test that called it.
        const RunResult result = runner.runScript(script, std::move(extra));
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    std::vector<std::string> logs() const { return runner.events("log"); }

    RunnerProcess runner;
};

// A frame is 1/60 s and a wait is rounded to whole frames: 0.009 s is 0.54 of a frame and becomes
// one, stamped 0.017, while a wait of 0 runs none. Waits add up, so 30 and 15 frames give 45. The
// closing background line is there for its frame_loop event, whose stamp tells the time reached.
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
        // Searching backwards from position 0 can match only at the start, so the stamp must open
        // the line.
        EXPECT_EQ(stops[0].rfind(c.stamp, 0), 0u) << c.script << stops[0];
    }
}

// The first second brings 60 frames. The two seconds in the background move the time to 3.000 with
// the count still at 60, and the last second adds 60 more.
TEST_F(ScenarioLines, BackgroundStopsTheLoopAndForegroundStartsIt) {
    play("wait 1\nbackground\nwait 2\nforeground\nwait 1\nbackground\n");
    const std::vector<std::string> loop = runner.events("frame_loop");
    ASSERT_EQ(loop.size(), 3u);
    EXPECT_EQ(loop[0], "{\"t\":1.000,\"frame\":60,\"ev\":\"frame_loop\",\"op\":\"stop\"}");
    // Time goes on while the loop is stopped; frames do not.
    EXPECT_EQ(loop[1], "{\"t\":3.000,\"frame\":60,\"ev\":\"frame_loop\",\"op\":\"start\"}");
    EXPECT_EQ(loop[2], "{\"t\":4.000,\"frame\":120,\"ev\":\"frame_loop\",\"op\":\"stop\"}");
    const std::vector<std::string> music = runner.events("music");
    // Only a lower bound, since the music may log other operations besides the pause and the
    // resume.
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
    // A touch line without an id does not mean the finger that is down: after down with id 3, a
    // plain up is ignored. The drag row shows that a drag has already ended its own touch, so the
    // extra up finds nothing to end.
    for (const auto& c : cases) {
        play(c.script);
        EXPECT_EQ(hasLine(logs(), "ignored"), c.ignoredEnd) << c.script;
    }
}

// A tap lasts one frame and a drag its duration, 0.5 s being 30 frames, but never less than one,
// even with a duration of 0. The comma in the searched text keeps frame 1 from matching 10 or 100.
TEST_F(ScenarioLines, TapAndDragTakeTheirFrames) {
    play("tap 100 100\nbackground\n");
    EXPECT_TRUE(hasLine(runner.events("frame_loop"), "\"frame\":1,"));
    play("drag 0 0 100 100 0.5\nbackground\n");
    EXPECT_TRUE(hasLine(runner.events("frame_loop"), "\"frame\":30,"));
    play("drag 0 0 100 100 0\nbackground\n");
    EXPECT_TRUE(hasLine(runner.events("frame_loop"), "\"frame\":1,"));
}

// The callback comes after 60 frames, so its setting is written in frame 61, at 61/60 s or 1.017.
// The short wait after it is needed to give the posted work a frame to run in.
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
    // No setting is looked for after this callback; it is enough that the run ends with exit code
    // 0.
    play("host saveShareCallback\nwait 0.1\n");
}

// The log of a dropped callback serves as proof that the line got as far as the plug-in. The text
// after the placement in a failed line may hold several words.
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
    // Setting the availability calls no listener, so unlike the lines above it leaves no dropped
    // callback in the log.
    play("ads available home true\nads available home false\nwait 0.1\n");
    EXPECT_FALSE(hasLine(logs(), "dropped"));
}

// Without options the frame is 640 by 1136 and goes to out/shots; --shots replaces that folder and
// --size sets the picture's size, also to a shape unlike the default one.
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
        // The script names a shot inside the shots folder, so everything up to and including
        // "shots/" is cut off: shots/deeper/c.png is asked for as deeper/c.png.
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
    const engine::Image shot =
        engine::Image::decodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()), "square.png");
    ASSERT_EQ(shot.width(), 1136);
    ASSERT_EQ(shot.height(), 1136);
    // The 640 x 1136 frame stands at x 248..887.
    const auto dark = [&shot](int x) {
        const uint8_t* p = shot.pixel(x, 568);
        return p[0] + p[1] + p[2] < 30;
    };
    for (int x : {0, 246, 889, 1135})
        EXPECT_TRUE(dark(x)) << "a bar at x " << x;
    for (int x : {250, 568, 885})
        EXPECT_FALSE(dark(x)) << "the game at x " << x;
}

// Frames nobody looks at may go undrawn headless; the one after each command is drawn.
TEST_F(ScenarioLines, ShotShowsTheLatestFrame) {
    // The shots fall at 1 s, 5 s and a little after 5.5 s. Had a shot returned an older frame, two
    // neighbouring pictures would be equal.
    play("wait 1\nshot splash.png\nwait 4\nshot home.png\nwait 0.5\ndown 1 1\nshot again.png\n");
    EXPECT_NE(runner.read("out/shots/splash.png"), runner.read("out/shots/home.png"));
    EXPECT_NE(runner.read("out/shots/home.png"), runner.read("out/shots/again.png"))
        << "the home screen moves";
    // A second run up to the same moment must give the very same file, which holds only while the
    // run depends on nothing but its script. splash.png is still the one from the first run.
    play("wait 1\nshot one.png\n");
    EXPECT_EQ(runner.read("out/shots/one.png"), runner.read("out/shots/splash.png"));
}

// Calls the runner directly because play would insist on exit code 0. This failure happens while
// the script is playing and gives 1, whereas a script refused before it starts gives 2. The run
// stops at the failed shot, so the later one, which would have had a frame, is not written either.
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
    EXPECT_EQ(json.rfind("{\"scene\":\"SplashScreen\",\"hash\":\"", 0), 0u) << json;
    EXPECT_EQ(json.find("\",\"nodes\":[\n{\"path\":\"\",\"type\":\"Scene\","), 48u) << json;
    for (const char* field : {"\"path\":", "\"type\":", "\"tag\":", "\"x\":", "\"y\":", "\"z\":",
                              "\"scaleX\":", "\"scaleY\":", "\"rotation\":", "\"opacity\":",
                              "\"visible\":", "\"flipX\":", "\"actions\":", "\"box\":["})
        EXPECT_NE(json.find(field), std::string::npos) << field;
    EXPECT_NE(json.find("\"path\":\"SplashScreen[0]\",\"type\":\"SplashScreen\""),
              std::string::npos);
    EXPECT_NE(json.find("\"box\":[0.0,0.0,640.0,1136.0]"), std::string::npos);
}

// From home through the play button: the skewer stage's first state and its open gate are
// waited for; a state that never comes ends the run with one line.
TEST_F(ScenarioLines, WaitForWaitsOnTheStageOrEndsTheRunWithOneLine) {
    play("wait 6\ntap 425 600\nwait-for threading\nwait-for touch\nbackground\n");
    const std::vector<std::string> lines = runner.traceLines();
    const auto at = [&lines](const std::string& part) {
        return std::find_if(lines.begin(), lines.end(), [&part](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    const auto threading = at("\"state\":\"threading\",\"touch\":true");
    ASSERT_NE(threading, lines.end());
    EXPECT_LT(threading, at("\"ev\":\"frame_loop\""));
    const RunResult result = runner.runScript("wait-for cooking\nbackground\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(
        result.err,
        "scenario: wait-for cooking: not within 30 s (Main_Screen is without a play state)\n");
    EXPECT_TRUE(runner.events("frame_loop").empty());
}

// The background line after quit would have written a frame_loop event, so an empty list shows it
// was not reached. Quitting still counts as success, as play checks.
TEST_F(ScenarioLines, QuitEndsTheScriptThere) {
    play("wait 1\nquit\nbackground\n");
    EXPECT_TRUE(runner.events("frame_loop").empty());
}

// Where a line is played. The splash hands over at 2.5 s and the home screen's buttons are in
// by 5.0 s; the play button opens the skewer stage, whose settings button unfolds the panel.
const std::string kAtHome = "wait 6\n";
const std::string kOnTheSkewer = kAtHome + "tap 425 600\nwait 2.5\n";
const std::string kPanelOpen = kOnTheSkewer + "tap 54 1082\nwait 1\n";
// Every third visit of the skewer stage asks the bridge for an interstitial; the back key
// leads home from the stage.
const std::string kThirdVisit = kAtHome + "tap 425 600\nwait 2.5\nkey back\nwait 3\n" +
                                "tap 425 600\nwait 2.5\nkey back\nwait 3\ntap 425 600\nwait 1\n";
const std::string kShare = "tap 378 1082\nwait 1\n";

// One command, played between what it needs before and after it, and the mark it leaves: the
// number of times `mark` is in `file` (the trace, or a file the run writes).
struct CommandRow {
    std::string before;
    std::string line;
    std::string after;
    std::string mark;
    size_t times = 1;
    std::string file = "trace.jsonl";
    friend void PrintTo(const CommandRow& row, std::ostream* os) { *os << row.line; }
};

class ScenarioCommand : public ::testing::TestWithParam<CommandRow> {};

// Turning any command into a no-op fails its row.
TEST_P(ScenarioCommand, LeavesItsMark) {
    const CommandRow& row = GetParam();
    RunnerProcess runner;
    const RunResult result = runner.runScript(row.before + row.line + "\n" + row.after);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string text = runner.read(row.file);
    size_t times = 0;
    for (size_t at = text.find(row.mark); at != std::string::npos; at = text.find(row.mark, at + 1))
        ++times;
    EXPECT_EQ(times, row.times) << row.mark << " in " << row.file;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ScenarioCommand,
    ::testing::Values(
        CommandRow{"", "wait 1", "background\n",
                   "{\"t\":1.000,\"frame\":60,\"ev\":\"frame_loop\",\"op\":\"stop\"}"},
        // The skewer stage comes through its fade, and after a landing its gate opens again,
        // before the loop stops.
        CommandRow{kAtHome + "tap 425 600\n", "wait-for threading", "background\n",
                   "\"scene\":\"view_1\",\"state\":\"threading\",\"touch\":true"},
        CommandRow{kOnTheSkewer + "drag 150 408 320 805 0.5\nup 320 805\n", "wait-for touch",
                   "background\n", "\"scene\":\"view_1\",\"state\":\"threading\",\"touch\":true",
                   2},
        // The sound button of the home screen switches the music off.
        CommandRow{kAtHome, "tap 575 70", "wait 0.1\n",
                   "\"key\":\"isMusicOn\",\"type\":\"bool\",\"value\":false"},
        // A piece taken from its plate is heard; carried onto the skewer, it sticks there.
        CommandRow{kOnTheSkewer, "down 150 408", "wait 0.1\n", "\"file\":\"choose.mp3\""},
        CommandRow{kOnTheSkewer + "down 150 408\n", "move 320 805", "up 320 805\nwait 0.1\n",
                   "\"file\":\"stickfood.mp3\""},
        // The stage's settings button, a menu item, answers when the finger lifts on it.
        CommandRow{kOnTheSkewer + "down 54 1082\n", "up 54 1082", "wait 0.1\n",
                   "\"ev\":\"log\",\"text\":\"setting\""},
        CommandRow{kOnTheSkewer, "drag 150 408 320 805 0.5", "wait 0.1\n",
                   "\"file\":\"stickfood.mp3\""},
        CommandRow{kAtHome, "key back", "wait 0.1\n",
                   "\"method\":\"showExitPop\",\"sig\":\"()V\",\"args\":[],\"found\":true"},
        CommandRow{"wait 1\n", "background", "", "\"ev\":\"frame_loop\",\"op\":\"stop\""},
        CommandRow{"wait 1\nbackground\nwait 1\n", "foreground", "wait 0.1\n",
                   "\"ev\":\"frame_loop\",\"op\":\"start\""},
        // The share ended, the share button takes a second tap.
        CommandRow{kPanelOpen + kShare, "host saveShareCallback", "wait 1\n" + kShare,
                   "\"method\":\"sharePhoto\"", 2},
        CommandRow{"wait 1\n", "host resetviewscale", "wait 0.1\n",
                   "\"key\":\"AdScaleRatio\",\"type\":\"float\",\"value\":0.92"},
        // The banner gone, the squeezed home screen stands at full height again.
        CommandRow{kAtHome + "ads received home\nwait 1.1\n", "host resetviewscale1",
                   "wait 1.1\ndump d.json\n",
                   "{\"path\":\"\",\"type\":\"Scene\",\"tag\":-1,\"x\":0.0,\"y\":0.0,\"z\":0,"
                   "\"scaleX\":1.0,\"scaleY\":1.0,",
                   1, "out/shots/d.json"},
        CommandRow{"", "host-result showApplovinFullAd true", kThirdVisit,
                   "\"method\":\"showApplovinFullAd\",\"sig\":\"()Z\",\"args\":[],\"found\":true,"
                   "\"result\":true"},
        CommandRow{kAtHome, "host-missing showExitPop", "key back\nwait 0.1\n",
                   "\"method\":\"showExitPop\",\"sig\":\"()V\",\"args\":[],\"found\":false"},
        CommandRow{kAtHome, "ads received home", "wait 0.1\n",
                   "\"ev\":\"ads\",\"op\":\"show\",\"name\":\"home\",\"result\":true"},
        CommandRow{kAtHome, "ads failed home no fill today", "wait 0.1\n",
                   "\"text\":\"AD NOT SHOW : home  : no fill today\""},
        CommandRow{"", "ads available gameover true", kThirdVisit,
                   "\"ev\":\"ads\",\"op\":\"show\",\"name\":\"gameover\",\"result\":true"},
        // Before the splash hands over nothing listens to the prompt; the game says nothing of
        // its display, so that is where a display shows.
        CommandRow{"", "review display", "wait 0.1\n", "review: display dropped: no listener set"},
        CommandRow{kAtHome, "review rate", "wait 0.1\n", "\"name\":\"Qorvash_Android_onRate\""},
        CommandRow{kAtHome, "review decline", "wait 0.1\n",
                   "\"name\":\"Qorvash_Android_onDeclineToRate\""},
        CommandRow{kAtHome, "review later", "wait 0.1\n",
                   "\"name\":\"Qorvash_Android_onRemindLater\""},
        CommandRow{kPanelOpen, "capture fail", kShare, "Saved_Image.png\",\"ok\":false"},
        CommandRow{"wait 0.1\n", "shot a.png", "", "\x89PNG", 1, "out/shots/a.png"},
        CommandRow{"wait 0.1\n", "dump a.json", "", "{\"scene\":\"SplashScreen\",\"hash\":\"", 1,
                   "out/shots/a.json"},
        CommandRow{"wait 1\n", "quit", "background\n", "\"frame_loop\"", 0}),
    PrintedName());

} // namespace
