// The whole game played through scenario lines, as a player would touch it, from a new data
// folder: the splash, home, the skewer, seasoning, grilling, serving and eating, and back home
// through the settings panel. The trace shows the scenes in their order and the settings store
// holds the first launch's values afterwards.
#include "game/base/PlayStates.h"
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A scenario written line by line, in design-frame points; it waits on what the stages say
// they wait for, not on their timings.
class Script {
  public:
    Script& wait(double seconds) { return line("wait %.3f", seconds); }
    // Until the running stage's play state is `state`, and then its touch gate open.
    Script& waitFor(const char* state) { return line("wait-for %s", state).line("wait-for touch"); }
    Script& waitForTouch() { return line("wait-for touch"); }
    Script& tap(float x, float y) { return line("tap %.0f %.0f", x, y); }
    Script& down(float x, float y) { return line("down %.0f %.0f", x, y); }
    Script& move(float x, float y) { return line("move %.0f %.0f", x, y); }
    Script& up(float x, float y) { return line("up %.0f %.0f", x, y); }
    // Dragged from one point to the other and let go there.
    Script& carry(float x1, float y1, float x2, float y2, double seconds) {
        return line("drag %.0f %.0f %.0f %.0f %.3f", x1, y1, x2, y2, seconds);
    }
    Script& comment(const char* text) { return line("# %s", text); }
    const std::string& text() const { return text_; }

  private:
    template <typename... Args> Script& line(const char* format, Args... args) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, format, args...);
        text_ += buffer;
        text_ += '\n';
        return *this;
    }
    std::string text_;
};

constexpr float kNextX = 585, kNextY = 1080;

void home(Script& s) {
    s.comment("the splash hands over at 2.5 s; the buttons are in by 5.0 s");
    s.wait(6).tap(425, 600).wait(2);
}

// Five pieces of the first group from plates 1, 2, 3, 4 and 1, then the first meat.
void skewer(Script& s) {
    s.comment("view_1");
    const float plates[5][2] = {{150, 408}, {495, 408}, {150, 223}, {495, 223}, {150, 408}};
    s.waitFor(play::kThreading);
    for (const auto& plate : plates)
        s.carry(plate[0], plate[1], 320, 805, 0.5).waitForTouch();
    s.tap(kNextX, kNextY).waitFor(play::kChoosingMeat);
    s.tap(150, 408).waitFor(play::kMeatChosen);
    s.tap(kNextX, kNextY);
}

// Each ingredient from where it waits onto the circle over the bowl, then the piece rubbed
// until it is seasoned.
void seasoning(Script& s) {
    s.comment("view_1_1");
    for (int n = 1; n <= 5; ++n)
        s.waitFor(play::kWaitingForIngredient).carry(565, 395, 254, 484, 0.2);
    s.waitFor(play::kReadyToRub).down(254, 358);
    // 85 rub steps and the move that finishes, each after the last step's squash.
    for (int k = 0; k < 86; ++k)
        s.move(254 + float(k % 2) * 24, 358).wait(0.32);
    s.up(254, 358).waitFor(play::kSeasoned).tap(kNextX, kNextY);
}

// Both shakers onto the circle over the meat, the side cooked to half-way, the skewer tapped:
// turned after the first side, served after the second.
void grilling(Script& s) {
    s.comment("view_2");
    for (int side = 1; side <= 2; ++side) {
        s.waitFor(play::kSeasoning);
        s.carry(417, 260, 310, 606, 0.2).waitForTouch();
        s.carry(564, 272, 310, 606, 0.2);
        s.waitFor(side == 1 ? play::kReadyToTurn : play::kReadyToServe).tap(310, 490);
    }
    s.waitFor(play::kServed).tap(kNextX, kNextY);
}

// A choice in each category, next, a dozen bites over the zoomed food and decorations, and
// the home button of the panel the first bite opened.
void serving(Script& s) {
    s.comment("view_3");
    s.waitFor(play::kDecorating);
    const float icons[4] = {125, 255, 385, 520};
    const float choices[4][2] = {{127, 799}, {367, 799}, {127, 669}, {367, 669}};
    for (int c = 0; c < 4; ++c)
        s.tap(icons[c], 960)
            .waitFor(play::kChoosing)
            .tap(choices[c][0], choices[c][1])
            .waitForTouch();
    s.tap(kNextX, kNextY).waitFor(play::kReadyToEat);
    const float bites[12][2] = {{222, 554}, {250, 554}, {280, 554}, {339, 554},
                                {397, 554}, {456, 554}, {290, 481}, {323, 481},
                                {356, 481}, {479, 443}, {579, 532}, {132, 444}};
    for (const auto& bite : bites)
        s.tap(bite[0], bite[1]).wait(0.4);
    s.comment("the home button, one picture width right of the settings button");
    s.tap(144, 1082).wait(2.5);
}

// How often `file` was played from the moment the serving stage came.
size_t servingEffects(const RunnerProcess& runner, const std::string& file) {
    size_t count = 0;
    bool serving = false;
    for (const std::string& line : runner.traceLines()) {
        serving =
            serving || line.find("\"scene_running\",\"name\":\"view_3\"") != std::string::npos;
        count += serving &&
                 line.find("\"ev\":\"effect\",\"file\":\"" + file + "\"") != std::string::npos;
    }
    return count;
}

std::string valueAfter(const std::string& text, const std::string& start) {
    const size_t at = text.find(start);
    if (at == std::string::npos) return "(none)";
    const size_t from = at + start.size();
    return text.substr(from, text.find('<', from) - from);
}

TEST(WholeGame, PlaysFromANewFolderToTheLastBiteAndBackHome) {
    Script s;
    home(s);
    skewer(s);
    seasoning(s);
    grilling(s);
    serving(s);
    RunnerProcess runner;
    const RunResult result = runner.runScript(s.text());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> scenes;
    for (const std::string& line : runner.events("scene_running")) {
        const size_t at = line.find("\"name\":\"") + 8;
        scenes.push_back(line.substr(at, line.find('"', at) - at));
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "Main_Screen", "view_1", "view_1_1",
                                                "view_2", "view_3", "Main_Screen"}));
    // Four decorations, then every bite heard.
    EXPECT_EQ(servingEffects(runner, "particle_sparkle.mp3"), 4u);
    EXPECT_EQ(servingEffects(runner, "eating.mp3"), 12u);
    // Next in the serving stage was the first request of the pacing: an interstitial attempt,
    // the host's own ad, and the rating prompt when neither showed.
    EXPECT_EQ(runner.events("host").size(), 1u);
    const std::vector<std::string> review = runner.events("review");
    ASSERT_FALSE(review.empty());
    EXPECT_NE(review.back().find("\"op\":\"show\""), std::string::npos) << review.back();
    // The settings of a first launch, untouched by playing: nothing was switched or answered.
    const std::string store = runner.read("data/UserDefault.xml");
    const struct {
        const char* key;
        const char* value;
    } settings[] = {{"AdScaleRatio\" type=\"float\">", "1"},
                    {"isGameLaunchFirstTime\" type=\"bool\">", "true"},
                    {"isMusicOn\" type=\"bool\">", "true"},
                    {"isSoundOn\" type=\"bool\">", "true"},
                    {"isReviewCancle\" type=\"int\">", "0"}};
    for (const auto& setting : settings)
        EXPECT_EQ(valueAfter(store, std::string("key=\"") + setting.key), setting.value)
            << setting.key;
}

} // namespace
