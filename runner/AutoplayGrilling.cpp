// The built-in player's turn at the grilling stage: both shakers carried onto the circle over
// the meat, the side left to cook until the stage is ready to turn it, the skewer turned, the
// second side seasoned and cooked likewise until it is ready to serve, the skewer served and
// the next button pressed.
#include "game/base/PlayStates.h"
#include "runner/Autoplay.h"

#include <optional>
#include <string>

namespace runner {
namespace {

constexpr const char* kStage = "view_2";
constexpr const char* kStick = "view_1_stick.png";
constexpr const char* kShakers[2] = {"item_use_2.png", "item_use_5.png"};
// The player's own pace: no sooner than this after a pour it takes the next shaker; its shot
// of a side is taken this long after the side's second pour; it looks again every tenth of a
// second for the skewer to be ready, and takes no sooner than this after a tap on it.
constexpr double kPourPace = 3.2;
constexpr double kCookingShot = 9.0;
constexpr double kLookAgain = 0.1;
constexpr double kSkewerPace = 0.6;

} // namespace

bool Autoplay::playGrilling() {
    // Pepper, then red sugar, each picked up and carried onto the circle over the meat.
    const auto pourShakers = [this] {
        for (const char* picture : kShakers) {
            const std::optional<NodeInfo> shaker = find(picture);
            if (!shaker) return report(kStage, std::string("no shaker ") + picture), false;
            if (!carryOntoCircle(middle(shaker->box)))
                return report(kStage, "no circle to pour over"), false;
            if (!settle("", true, kPourPace)) return report(kStage, "the gate stayed shut"), false;
        }
        return true;
    };
    for (int side = 1; side <= 2; ++side) {
        const std::string name = "side " + std::to_string(side);
        if (!pourShakers()) return false;
        player_.wait(kCookingShot);
        shot("grilling-side-" + std::to_string(side));
        report(kStage, name + " seasoned and cooking");
        const char* ready = side == 1 ? play::kReadyToTurn : play::kReadyToServe;
        const std::optional<NodeInfo> stick =
            settle(ready, true, kLookAgain) ? find(kStick) : std::nullopt;
        if (!stick) return report(kStage, name + " never became ready"), false;
        player_.tap(middle(stick->box));
        if (!settle(side == 1 ? play::kSeasoning : play::kServed, true, kSkewerPace))
            return report(kStage, name + " was not taken off the fire"), false;
    }
    shot("grilling-served");
    report(kStage, "both sides grilled, skewer served");
    if (!tapOn("next_btn.png")) return report(kStage, "no next button after serving"), false;
    player_.wait(kLeaving);
    return true;
}

} // namespace runner
