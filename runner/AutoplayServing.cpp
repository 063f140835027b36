// The built-in player's turn at the serving stage: one choice in each of the four categories,
// next, a dozen bites over the skewer, the meat and the decorations, and then the home button
// of the settings panel that the first bite opened.
#include "runner/Autoplay.h"

#include "engine/platform/headless/HeadlessDriver.h"
#include "game/base/PlayStates.h"

#include <optional>
#include <string>
#include <vector>

namespace runner {
namespace {

constexpr const char* kStage = "view_3";
constexpr int kCategories = 4;
// The player's own pace: no sooner than this after an icon it picks a choice, after a choice
// it goes on, and after next it bites; between bites it takes this.
constexpr double kChoicePace = 1.6;
constexpr double kPickPace = 0.9;
constexpr double kEatPace = 1.2;
constexpr double kBitePause = 0.4;

engine::Vec2 along(const engine::Rect& box, float fx, float fy) {
    return {box.minX() + box.size.width * fx, box.minY() + box.size.height * fy};
}

// Where a point of the plate is once the content has zoomed, read from one box seen before
// and after the zoom.
engine::Vec2 zoomed(engine::Vec2 p, const engine::Rect& before, const engine::Rect& after) {
    const float k = after.size.width / before.size.width;
    return {after.minX() + (p.x - before.minX()) * k, after.minY() + (p.y - before.minY()) * k};
}

} // namespace

bool Autoplay::playServing() {
    if (!arrive(kStage)) {
        report(kStage, "not reached; stopped after " + player_.runningScene());
        return false;
    }
    player_.wait(1.0);
    if (!lookAt(kStage)) return false;
    shot("serving-start");
    report(kStage, "the grilled skewer and meat on the plate");
    if (!decorate()) return false;
    const std::optional<NodeInfo> stick = find("view_1_stick.png");
    const std::optional<NodeInfo> meat = find("view_2_mite_*");
    if (!stick || !meat) return report(kStage, "no food on the plate"), false;
    std::vector<engine::Vec2> bites;
    for (int k = 0; k < 6; ++k)
        bites.push_back(along(stick->box, 0.25f + 0.11f * float(k), 0.5f));
    for (float fx : {0.25f, 0.5f, 0.75f})
        bites.push_back(along(meat->box, fx, 0.5f));
    for (int c = 2; c <= kCategories; ++c)
        if (const auto decoration = find("v_3_main_item_" + std::to_string(c) + "_*"))
            bites.push_back(middle(decoration->box));
    if (!tapOn("next_btn.png")) return report(kStage, "no next button to tap"), false;
    if (!settle(play::kReadyToEat, true, kEatPace))
        return report(kStage, "the plate never asked to be eaten"), false;
    shot("serving-zoom");
    report(kStage, "next: the plate zooms in and asks to be eaten");
    const std::optional<NodeInfo> bare = find("view_1_stick.png");
    if (!bare) return report(kStage, "the bare stick is gone"), false;
    for (size_t i = 0; i < bites.size(); ++i) {
        player_.tap(zoomed(bites[i], stick->box, bare->box));
        player_.wait(kBitePause);
        if (i + 1 == bites.size() / 2) shot("serving-half-eaten");
    }
    shot("serving-eaten");
    report(kStage, std::to_string(bites.size()) + " bites; the settings panel opened");
    if (!tapOn("setting_2.png")) return report(kStage, "no home button in the panel"), false;
    player_.wait(kLeaving);
    return true;
}

// Each category's icon, then one of its choices; next comes with the fourth.
bool Autoplay::decorate() {
    for (int c = 1; c <= kCategories; ++c) {
        const std::string category = std::to_string(c);
        if (!tapOn("main_penal_icon_" + category + ".png"))
            return report(kStage, "no icon for category " + category), false;
        if (!settle(play::kChoosing, true, kChoicePace))
            return report(kStage, "the choices of category " + category + " never opened"), false;
        const std::string choice = std::to_string(2 * c - 1);
        if (!tapOn("sub_penal_item_" + category + "_" + choice + ".png"))
            return report(kStage, "no choice " + choice + " in category " + category), false;
        if (!settle("", true, kPickPace))
            return report(kStage, "the gate stayed shut after choice " + choice), false;
    }
    shot("serving-decorated");
    report(kStage, "four decorations on the plate");
    return true;
}

} // namespace runner
