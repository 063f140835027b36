// The seasoning stage's test fixture.
#include "tests/game/stages/view1_1_fixture.h"

#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/stages/view_1_1.h"

#include <algorithm>

namespace {

// One squash of a rub step (0.3 s) and a frame to spare.
constexpr int kSquashFrames = 19;
constexpr int kStepsToFinish = 85;

} // namespace

void SeasoningTest::SetUp() {
    GameFixture::SetUp();
    // Pictures take their sizes from their GL textures, so the stage needs a view; half the
    // design size keeps every design point exact in view pixels.
    openView({kDesignWidth / 2, kDesignHeight / 2});
    screenSize = engine::Size(kDesignWidth, kDesignHeight);
}

view_1_1* SeasoningTest::enterStage(int meat) {
    Meet_int = meat;
    stage = static_cast<view_1_1*>(enterScene(view_1_1::createScene()));
    return stage;
}

void SeasoningTest::waitForIngredient(int n) {
    for (int frame = 0; frame < 600; ++frame) {
        if (stage->ingredient_count >= n && !stage->touch_locked &&
            stage->item_use[n]->getNumberOfRunningActions() == 0)
            return;
        step();
    }
    ADD_FAILURE() << "ingredient " << n << " did not arrive";
}

void SeasoningTest::landWaiting() {
    touchDown(waitingSpot().x, waitingSpot().y);
    step();
    touchMove(circleAt().x, circleAt().y);
}

void SeasoningTest::pourWaiting() {
    landWaiting();
    touchUp(circleAt().x, circleAt().y);
}

void SeasoningTest::pourAll() {
    for (int n = 1; n <= 5; ++n) {
        waitForIngredient(n);
        pourWaiting();
    }
}

void SeasoningTest::touchPiece() {
    touchDown(pieceAt().x, pieceAt().y);
    step();
}

void SeasoningTest::rub(int steps, engine::Vec2 at) {
    for (int k = 0; k < steps; ++k) {
        // Alternate a little, as a rubbing finger does.
        touchMove(at.x + float(k % 2) * 20, at.y);
        step(kSquashFrames);
    }
}

void SeasoningTest::rubToTheEnd() {
    touchPiece();
    rub(kStepsToFinish);
    touchMove(pieceAt().x, pieceAt().y);
}

void SeasoningTest::expectAt(const engine::Node* node, engine::Vec2 at) {
    EXPECT_NEAR(node->getPosition().x, at.x, 1e-3);
    EXPECT_NEAR(node->getPosition().y, at.y, 1e-3);
}

std::vector<std::string> SeasoningTest::soundTrace() const {
    std::vector<std::string> sounds;
    for (const engine::TraceEvent& event : trace.events()) {
        if (event.ev() == "effect") sounds.push_back(event.str("file"));
        if (event.ev() == "effects_stop_all") sounds.push_back("stop");
    }
    return sounds;
}

size_t SeasoningTest::effectCount(const std::string& file) const {
    const std::vector<std::string> files = effects();
    return size_t(std::count(files.begin(), files.end(), file));
}
