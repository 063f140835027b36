// The built-in player's turn at the seasoning stage: each ingredient, once it has slid in,
// carried onto the circle above the bowl; the piece rubbed until it is seasoned; the next
// button pressed when it comes.
#include "runner/Autoplay.h"

#include <optional>
#include <string>

namespace runner {
namespace {

constexpr const char* kStage = "view_1_1";
constexpr int kIngredients = 5;
// An ingredient slides in 2.0 s after entry or 3.0 s after the previous pour.
constexpr double kArrivalWait = 4.0;
// The hand hint comes 3.0 s after the fifth pour.
constexpr double kAfterPours = 3.2;
// 85 rub steps and the move that finishes; each step squashes the piece for 0.3 s.
constexpr int kRubMoves = 86;
constexpr double kRubPause = 0.32;
// The cover sheet passes and the next button comes 7.0 s after the rubbing.
constexpr double kNextWait = 8.0;

} // namespace

bool Autoplay::playSeasoning() {
    for (int n = 1; n <= kIngredients; ++n) {
        // Still sliding in while it runs an action.
        const std::optional<NodeInfo> item =
            waitFor("item_use_" + std::to_string(n) + ".png", kArrivalWait,
                    [](const NodeInfo& node) { return node.actions == 0; });
        if (!item)
            return report(kStage, "ingredient " + std::to_string(n) + " did not come"), false;
        if (!carryOntoCircle(middle(item->box)))
            return report(kStage, "no circle to pour over"), false;
    }
    player_.wait(kAfterPours);
    shot("seasoning-poured");
    report(kStage, "five ingredients poured into the bowl");

    const std::optional<NodeInfo> bowl = find("view_1_bowl_f.png");
    if (!bowl) return report(kStage, "no bowl to rub in"), false;
    const engine::Vec2 piece = middle(bowl->box);
    player_.touch(engine::TouchPhase::Began, piece);
    for (int k = 0; k < kRubMoves; ++k) {
        player_.touch(engine::TouchPhase::Moved, {piece.x + float(k % 2) * 24, piece.y});
        player_.wait(kRubPause);
        if (k == kRubMoves / 2) {
            shot("seasoning-rubbing");
            report(kStage, "rubbing the piece, half seasoned");
        }
    }
    player_.touch(engine::TouchPhase::Ended, piece);

    const std::optional<NodeInfo> next = waitFor("next_btn.png", kNextWait);
    if (!next) return report(kStage, "no next button after the rubbing"), false;
    player_.wait(0.2);
    shot("seasoning-next");
    player_.tap(middle(next->box));
    report(kStage, "piece seasoned, next pressed");
    player_.wait(kLeaving);
    return true;
}

} // namespace runner
