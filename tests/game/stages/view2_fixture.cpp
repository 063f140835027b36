// The grilling stage's test fixture.
#include "tests/game/stages/view2_fixture.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressTimer.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/base/PlayStates.h"
#include "game/stages/view_2.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Entry itself runs one frame, so waiting this long after enterStage ends one frame past the hint.
constexpr double kFirstHint = 1.2;

} // namespace

void View2Test::SetUp() {
    GameFixture::SetUp();
    // Pictures take their sizes from their GL textures, so the stage needs a view; half the
    // design size keeps every design point exact in view pixels.
    openView({kDesignWidth / 2, kDesignHeight / 2});
    screenSize = engine::Size(kDesignWidth, kDesignHeight);
    // Set before a stage is built; the layout test expects this 2 in the meat's pictures, as in
    // view_2_mite_2_1.png.
    Meet_int = 2;
}

view_2* View2Test::enterStage() {
    stage = static_cast<view_2*>(enterScene(view_2::createScene()));
    return stage;
}

view_2* View2Test::enterAndWaitForHint() {
    enterStage();
    advance(kFirstHint);
    return stage;
}

void View2Test::pour(int i) {
    const engine::Vec2 from = shakerAt(i), to = circleAt();
    touchDown(from.x, from.y);
    step();
    // The carry ends as soon as the stage no longer holds this shaker, and makes no move when the
    // touch did not pick it up.
    for (int k = 1; k <= 4 && stage->selected_shaker == i; ++k) {
        touchMove(from.x + (to.x - from.x) * float(k) / 4, from.y + (to.y - from.y) * float(k) / 4);
        step();
    }
    touchUp(to.x, to.y);
}

void View2Test::seasonSide(int first) {
    pour(first);
    waitForTouch();
    // 3 - first is the other shaker: 1 gives 2 and 2 gives 1.
    pour(3 - first);
}

double View2Test::stepUntil(const std::function<bool()>& done, double seconds) {
    // The half frame absorbs rounding in the summed frames, so the condition is still tested at
    // the full time. The test comes before the step, so a condition that already holds returns 0.
    for (double waited = 0; waited < seconds + kFrame / 2; waited += kFrame) {
        if (done()) return waited;
        step();
    }
    return -1;
}

void View2Test::cookToHalf(int first) {
    seasonSide(first);
    const bool ready = driver().waitUntil(
        [&] {
            const std::string state = playState();
            // Accepting either state lets the same call serve the first side and the second.
            return state == play::kReadyToTurn || state == play::kReadyToServe;
        },
        kPatience);
    EXPECT_TRUE(ready) << "the side never became ready; the stage is " << playState();
}

void View2Test::tapStick() {
    tap(stickAt().x, stickAt().y);
    waitForTouch();
}

float View2Test::percent() const {
    return stage->progress_bar->getPercentage();
}
