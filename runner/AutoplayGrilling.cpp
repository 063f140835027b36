// The built-in player's turn at the grilling stage: both shakers carried onto the circle over
// the meat, the side left to cook until the hand points at the skewer, the skewer turned, the
// second side seasoned and cooked likewise, the skewer served and the next button pressed.
#include "runner/Autoplay.h"

#include <optional>
#include <string>

namespace runner {
namespace {

constexpr const char* kStage = "view_2";
constexpr const char* kStick = "view_1_stick.png";
constexpr const char* kShakers[2] = {"item_use_2.png", "item_use_5.png"};
// The stick's opacity when the hand makes it turnable, and when servable.
constexpr int kTurnable = 255;
constexpr int kServable = 254;
// The gate opens 3.0 s after a pour.
constexpr double kAfterPour = 3.2;
// Cooking starts 0.4 s after the second pour; a third of the bar is filled 8.6 s later.
constexpr double kCookingShown = 9.0;
// Half-way comes 11.8 s after cooking starts, and the hand 0.2 s later.
constexpr double kHalfWayWait = 8.0;
// The gate opens 0.5 s after the skewer is tapped.
constexpr double kAfterSkewer = 0.6;

} // namespace

bool Autoplay::playGrilling() {
    // Pepper, then red sugar, each picked up and carried onto the circle over the meat.
    const auto pourShakers = [this] {
        for (const char* picture : kShakers) {
            const std::optional<NodeInfo> shaker = find(picture);
            if (!shaker) return report(kStage, std::string("no shaker ") + picture), false;
            if (!carryOntoCircle(middle(shaker->box)))
                return report(kStage, "no circle to pour over"), false;
            player_.wait(kAfterPour);
        }
        return true;
    };
    for (int side = 1; side <= 2; ++side) {
        const std::string name = "side " + std::to_string(side);
        if (!pourShakers()) return false;
        player_.wait(kCookingShown);
        shot("grilling-side-" + std::to_string(side));
        report(kStage, name + " seasoned and cooking");
        const int ready = side == 1 ? kTurnable : kServable;
        const std::optional<NodeInfo> stick = waitFor(
            kStick, kHalfWayWait, [ready](const NodeInfo& node) { return node.opacity == ready; });
        if (!stick) return report(kStage, name + " never became ready"), false;
        player_.tap(middle(stick->box));
        player_.wait(kAfterSkewer);
    }
    shot("grilling-served");
    report(kStage, "both sides grilled, skewer served");
    if (!tapOn("next_btn.png")) return report(kStage, "no next button after serving"), false;
    player_.wait(kLeaving);
    return true;
}

} // namespace runner
