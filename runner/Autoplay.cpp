// The built-in player.
#include "runner/Autoplay.h"

#include "engine/input/KeyCode.h"

#include <cstdio>
#include <optional>

namespace runner {
namespace {

constexpr double kSceneWait = 6.0;
constexpr double kPollStep = 0.1;
// The circle is reached in this many finger moves, one a frame.
constexpr int kCarryMoves = 12;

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
    const bool played = playStages();
    return goHome() && played ? 0 : 1;
}

bool Autoplay::reach(const std::string& screen) {
    target_ = screen;
    reached_ = false;
    if (playSplash() && playHome()) playStages();
    target_.clear();
    return reached_;
}

bool Autoplay::arrive(const std::string& name) {
    if (!player_.waitForScene(name, kSceneWait)) return false;
    reached_ = name == target_;
    return !reached_;
}

std::optional<NodeInfo> Autoplay::find(const std::string& texture) const {
    return player_.find(texture);
}

std::optional<NodeInfo> Autoplay::waitFor(const std::string& texture, double seconds,
                                          const std::function<bool(const NodeInfo&)>& ready) {
    for (double waited = 0; waited < seconds; waited += kPollStep) {
        player_.wait(kPollStep);
        const std::optional<NodeInfo> node = find(texture);
        if (node && (!ready || ready(*node))) return node;
    }
    return std::nullopt;
}

bool Autoplay::tapOn(const std::string& texture) {
    const std::optional<NodeInfo> node = find(texture);
    if (!node) return false;
    player_.tap(middle(node->box));
    return true;
}

bool Autoplay::carryOntoCircle(engine::Vec2 from) {
    player_.touch(engine::TouchPhase::Began, from);
    player_.step();
    const std::optional<NodeInfo> circle = find("circle_hint.png");
    if (!circle) return false;
    const engine::Vec2 to = middle(circle->box);
    for (int k = 1; k <= kCarryMoves; ++k) {
        player_.touch(engine::TouchPhase::Moved, between(from, to, float(k) / kCarryMoves));
        player_.step();
    }
    player_.touch(engine::TouchPhase::Ended, to);
    return true;
}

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
    shot("skewer-start");
    if (!playSkewer()) return false;
    if (!arrive("view_1_1")) {
        report("view_1_1", "not in this build; stopped after the skewer");
        return false;
    }
    player_.wait(1.5);
    shot("seasoning-start");
    if (!playSeasoning()) return false;
    if (!arrive("view_2")) {
        report("view_2", "not in this build; stopped after the seasoning");
        return false;
    }
    return playGrilling() && playServing();
}

// Five pieces dragged from the plates onto the stick, then the meat, then on.
bool Autoplay::playSkewer() {
    const std::optional<NodeInfo> stick = find("view_1_stick.png");
    if (!stick) return report("view_1", "no stick to build on"), false;
    for (int piece : {1, 2, 3, 4, 1}) {
        const std::optional<NodeInfo> item =
            find("view_1_dish_item_1_" + std::to_string(piece) + ".png");
        if (!item) return report("view_1", "no piece on plate " + std::to_string(piece)), false;
        player_.drag(middle(item->box), middle(stick->box), 0.5);
        player_.touch(engine::TouchPhase::Ended, middle(stick->box));
        player_.wait(0.7);
    }
    shot("skewer-built");
    if (!tapOn("next_btn.png")) return report("view_1", "no next button after five pieces"), false;
    player_.wait(1.0);
    if (!tapOn("view_1_dish_item_4_1_1.png")) return report("view_1", "no meat to choose"), false;
    player_.wait(1.2);
    shot("skewer-meat");
    if (!tapOn("next_btn.png")) return report("view_1", "no next button after the meat"), false;
    report("view_1", "skewer of five pieces built, meat chosen");
    return true;
}

bool Autoplay::goHome() {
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
