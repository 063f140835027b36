// The built-in player's turn at the seasoning stage: each ingredient, once the stage waits for
// it, carried onto the circle above the bowl; the piece rubbed for as long as the stage is
// rubbing; the next button pressed when the stage is seasoned.
#include "game/base/PlayStates.h"
#include "runner/Autoplay.h"

#include <optional>
#include <string>

namespace runner {
namespace {

constexpr const char* kStage = "view_1_1";
constexpr int kIngredients = 5;
// The player's own pace: it looks again every tenth of a second for an ingredient, starts
// rubbing no sooner than this after the last pour, rubs at this pace and takes its shot of
// the piece half-way through its moves, and presses next a moment after it shows.
constexpr double kLookAgain = 0.1;
constexpr double kRubAfterPours = 3.2;
constexpr double kRubPace = 0.32;
constexpr int kRubShotMove = 44;
constexpr double kNextPause = 0.2;

} // namespace

bool Autoplay::playSeasoning() {
    for (int n = 1; n <= kIngredients; ++n) {
        if (!settle(play::kWaitingForIngredient, true, kLookAgain))
            return report(kStage, "ingredient " + std::to_string(n) + " did not come"), false;
        const std::optional<NodeInfo> item = find("item_use_" + std::to_string(n) + ".png");
        if (!item)
            return report(kStage, "ingredient " + std::to_string(n) + " is not there"), false;
        if (!carryOntoCircle(middle(item->box)))
            return report(kStage, "no circle to pour over"), false;
    }
    if (!settle(play::kReadyToRub, false, kRubAfterPours))
        return report(kStage, "the piece never asked to be rubbed"), false;
    shot("seasoning-poured");
    report(kStage, "five ingredients poured into the bowl");

    const std::optional<NodeInfo> bowl = find("view_1_bowl_f.png");
    if (!bowl) return report(kStage, "no bowl to rub in"), false;
    const engine::Vec2 piece = middle(bowl->box);
    player_.touch(engine::TouchPhase::Began, piece);
    for (int k = 0; stageIs(play::kRubbing); ++k) {
        player_.touch(engine::TouchPhase::Moved, {piece.x + float(k % 2) * 24, piece.y});
        player_.wait(kRubPace);
        if (k + 1 == kRubShotMove) {
            shot("seasoning-rubbing");
            report(kStage, "rubbing the piece, half seasoned");
        }
    }
    player_.touch(engine::TouchPhase::Ended, piece);

    const std::optional<NodeInfo> next =
        settle(play::kSeasoned, false, kLookAgain) ? find("next_btn.png") : std::nullopt;
    if (!next) return report(kStage, "no next button after the rubbing"), false;
    player_.wait(kNextPause);
    shot("seasoning-next");
    player_.tap(middle(next->box));
    report(kStage, "piece seasoned, next pressed");
    player_.wait(kLeaving);
    return true;
}

} // namespace runner
