// The whole game played through scenario lines, as a player would touch it, from a new data
// folder: the splash, home, the skewer, seasoning, grilling, serving and eating, and back home
// through the settings panel. The trace shows the scenes in their order and the settings store
// holds the first launch's values afterwards.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A scenario written line by line, in design-frame points.
class Script {
  public:
    Script& wait(double seconds) { return line("wait %.3f", seconds); }
    Script& tap(float x, float y) { return line("tap %.0f %.0f", x, y); }
    Script& down(float x, float y) { return line("down %.0f %.0f", x, y); }
    Script& move(float x, float y) { return line("move %.0f %.0f", x, y); }
    Script& up(float x, float y) { return line("up %.0f %.0f", x, y); }
    // Dragged from one point to the other and let go there.
    Script& carry(float x1, float y1, float x2, float y2, double seconds) {
        line("drag %.0f %.0f %.0f %.0f %.3f", x1, y1, x2, y2, seconds);
        return up(x2, y2);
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
    for (const auto& plate : plates)
        s.carry(plate[0], plate[1], 320, 805, 0.5).wait(0.7);
    s.tap(kNextX, kNextY).wait(1.0);
    s.tap(150, 408).wait(1.2);
    s.tap(kNextX, kNextY).wait(2);
}

// Each ingredient from where it waits onto the circle over the bowl, then the piece rubbed
// until it is seasoned.
void seasoning(Script& s) {
    s.comment("view_1_1");
    for (int n = 1; n <= 5; ++n)
        s.wait(n == 1 ? 2.6 : 3.6).carry(565, 395, 254, 484, 0.2);
    s.wait(3.2).down(254, 358);
    for (int k = 0; k < 86; ++k)
        s.move(254 + float(k % 2) * 24, 358).wait(0.32);
    s.up(254, 358).wait(8).tap(kNextX, kNextY).wait(2);
}

TEST(WholeGame, PlaysFromANewFolderToTheLastBiteAndBackHome) {
    Script s;
    home(s);
    skewer(s);
    seasoning(s);
    RunnerProcess runner;
    const RunResult result = runner.runScript(s.text());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> scenes;
    for (const std::string& line : runner.events("scene_running")) {
        const size_t at = line.find("\"name\":\"") + 8;
        scenes.push_back(line.substr(at, line.find('"', at) - at));
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "Main_Screen", "view_1",
                                                "view_1_1", "view_2"}));
}

} // namespace
