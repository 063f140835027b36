// The built-in player.
#include "runner/Autoplay.h"

#include "engine/input/KeyCode.h"
#include "game/base/PlayStates.h"

#include <cstdio>
#include <optional>

namespace runner {
namespace {

// Longest wait for a scene in arrive, in seconds; a scene that has not come by then counts as
// absent from the build.
constexpr double kSceneWait = 6.0;
// Seconds between two looks in settle, so a full kPatience of 30 s is about 300 looks.
constexpr double kPollStep = 0.1;
// How long the player waits for a stage before it gives up.
constexpr double kPatience = 30.0;
// The circle is reached in this many finger moves, one a frame.
constexpr int kCarryMoves = 12;
// The player's own pace at the skewer: a drag's length, and the least time between one
// move and the next; it waits longer when the stage is not ready.
constexpr double kDragTime = 0.5;
constexpr double kPiecePace = 0.7;
constexpr double kMeatPace = 1.0;
constexpr double kChosenPace = 1.2;

// The point a fraction t of the way from a to b: t = 0 gives a, t = 1 gives b, and from x 100 to x
// 220 a t of 0.25 gives 130.
engine::Vec2 between(engine::Vec2 a, engine::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

engine::Vec2 middle(const engine::Rect& box) {
    return {box.midX(), box.midY()};
}

// A play that cannot go on has said why in its report line; it ends the run with exit code 1.
int Autoplay::play() {
    if (!playSplash() || !playHome()) return 1;
    // The result is kept rather than returned at once, and goHome stands first in the condition
    // below, so a play that stopped midway still goes back home before the run ends with 1.
    const bool played = playStages();
    return goHome() && played ? 0 : 1;
}

// A set target_ silences shot and report and makes lookAt return false on the wanted screen, which
// unwinds the play functions. Their false therefore means either arrival or failure, and only
// reached_ tells which. Clearing target_ at the end gives a later play its screenshots and lines
// back.
bool Autoplay::reach(const std::string& screen) {
    target_ = screen;
    reached_ = false;
    if (playSplash() && playHome()) playStages();
    target_.clear();
    return reached_;
}

bool Autoplay::arrive(const std::string& name) {
    return player_.waitForScene(name, kSceneWait);
}

// In an ordinary play target_ is empty and matches no screen name, so this returns true and the
// play goes on.
bool Autoplay::lookAt(const std::string& name) {
    reached_ = name == target_;
    return !reached_;
}

std::optional<NodeInfo> Autoplay::find(const std::string& texture) const {
    return player_.find(texture);
}

bool Autoplay::stageIs(const std::string& state) const {
    const std::optional<engine::PlayState> play = player_.playState();
    return play && play->state == state;
}

// The pace is waited out in full even when the stage is ready sooner, and it is not counted
// against kPatience: with a pace of 0.7 the player gives up after about 30.7 s. A scene without a
// play state is never ready.
bool Autoplay::settle(const std::string& state, bool touch, double pace) {
    const auto ready = [&] {
        const std::optional<engine::PlayState> play = player_.playState();
        return play && (state.empty() || play->state == state) && (play->touch || !touch);
    };
    player_.wait(pace);
    for (double waited = 0; !ready(); waited += kPollStep) {
        if (waited >= kPatience) return false;
        player_.wait(kPollStep);
    }
    return true;
}

bool Autoplay::tapOn(const std::string& texture) {
    const std::optional<NodeInfo> node = find(texture);
    if (!node) return false;
    player_.tap(middle(node->box));
    return true;
}

// The circle is looked up only after the finger is down and one frame has run, because it shows in
// answer to the pick-up.
bool Autoplay::carryOntoCircle(engine::Vec2 from) {
    player_.touch(engine::TouchPhase::Began, from);
    player_.step();
    const std::optional<NodeInfo> circle = find("circle_hint.png");
    if (!circle) return false;
    const engine::Vec2 to = middle(circle->box);
    for (int k = 1; k <= kCarryMoves; ++k) {
        // The cast keeps the division from being an integer one, which would give 0 until the last
        // move. Move 6 of 12 is halfway, and move 12 lands exactly on the circle's middle.
        player_.touch(engine::TouchPhase::Moved, between(from, to, float(k) / kCarryMoves));
        player_.step();
    }
    player_.touch(engine::TouchPhase::Ended, to);
    return true;
}

// The number counts only the shots taken, starting at 1, so the files sort in play order:
// 01-splash.png comes first.
void Autoplay::shot(const std::string& name) {
    if (!target_.empty()) return;
    char file[96];
    std::snprintf(file, sizeof file, "%02d-%s.png", ++shots_, name.c_str());
    player_.shot(file);
}

void Autoplay::report(const std::string& stage, const std::string& what) {
    if (!target_.empty()) return;
    std::printf("autoplay: %-12s %s\n", stage.c_str(), what.c_str());
    lastLine_ = "autoplay: " + stage + " " + what;
    // Flushed at once, so that the line is out even when the output is buffered into a pipe or the
    // run ends abruptly.
    std::fflush(stdout);
}

bool Autoplay::playSplash() {
    player_.wait(0.5);
    const std::string scene = player_.runningScene();
    shot("splash");
    if (scene.empty()) {
        report("launch", "no scene is running; nothing to play");
        return false;
    }
    report(scene, "shown at launch");
    return true;
}

bool Autoplay::playHome() {
    if (!arrive("Main_Screen")) {
        report("Main_Screen", "not in this build; stopped after " + player_.runningScene());
        return false;
    }
    // The title and the buttons slide in 2.0 s after the screen appears.
    player_.wait(3.0);
    // Looked at only after the wait, so that reach also hands over the screen with its buttons in
    // place.
    if (!lookAt("Main_Screen")) return false;
    shot("home");
    report("Main_Screen", "home screen with its buttons");
    return true;
}

bool Autoplay::playStages() {
    if (!tapOn("play.png")) {
        report("Main_Screen", "no play button to tap");
        return false;
    }
    if (!arrive("view_1")) {
        report("view_1", "not in this build; the play button leads nowhere yet");
        return false;
    }
    player_.wait(1.0);
    if (!lookAt("view_1")) return false;
    shot("skewer-start");
    if (!playSkewer()) return false;
    if (!arrive("view_1_1")) {
        report("view_1_1", "not in this build; stopped after the skewer");
        return false;
    }
    player_.wait(1.5);
    if (!lookAt("view_1_1")) return false;
    shot("seasoning-start");
    if (!playSeasoning()) return false;
    if (!arrive("view_2")) {
        report("view_2", "not in this build; stopped after the seasoning");
        return false;
    }
    if (!lookAt("view_2")) return false;
    return playGrilling() && playServing();
}

// Five pieces dragged from the plates onto the stick, then the meat, then on.
bool Autoplay::playSkewer() {
    const std::optional<NodeInfo> stick = find("view_1_stick.png");
    // report returns nothing, so the comma operator supplies the false that the function returns;
    // the failures below do the same.
    if (!stick) return report("view_1", "no stick to build on"), false;
    // Four plates give five pieces because plate 1 is used twice. Each piece is looked up anew
    // before its drag.
    for (int piece : {1, 2, 3, 4, 1}) {
        const std::optional<NodeInfo> item =
            find("view_1_dish_item_1_" + std::to_string(piece) + ".png");
        if (!item) return report("view_1", "no piece on plate " + std::to_string(piece)), false;
        player_.drag(middle(item->box), middle(stick->box), kDragTime);
        player_.touch(engine::TouchPhase::Ended, middle(stick->box));
        // The empty state accepts any; only the open touch gate matters before the next piece.
        if (!settle("", true, kPiecePace)) return report("view_1", "the gate stayed shut"), false;
    }
    shot("skewer-built");
    if (!tapOn("next_btn.png")) return report("view_1", "no next button after five pieces"), false;
    if (!settle(play::kChoosingMeat, true, kMeatPace))
        return report("view_1", "the meat never came to choose"), false;
    if (!tapOn("view_1_dish_item_4_1_1.png")) return report("view_1", "no meat to choose"), false;
    if (!settle(play::kMeatChosen, true, kChosenPace))
        return report("view_1", "the meat was not taken"), false;
    shot("skewer-meat");
    if (!tapOn("next_btn.png")) return report("view_1", "no next button after the meat"), false;
    report("view_1", "skewer of five pieces built, meat chosen");
    return true;
}

bool Autoplay::goHome() {
    // The play may have stopped on any stage or never have left home, so back is pressed only when
    // another scene is running.
    if (player_.runningScene() != "Main_Screen") player_.key(engine::KeyCode::kBack);
    if (!arrive("Main_Screen")) {
        report("Main_Screen", "could not go back home from " + player_.runningScene());
        return false;
    }
    player_.wait(3.0);
    shot("home-again");
    report("Main_Screen", "back home");
    return true;
}

} // namespace runner
