// The end of the stage whichever comes first, the fifth pour or the end of the rubbing (which
// may start as soon as the fifth ingredient has slid in): nothing more is brought in, the
// fifth ingredient still pours, and the closing step (sparkle sound, burst, next button) comes
// once, 7.0 s after the rubbing ends.
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/stages/view_1_1.h"
#include "tests/game/stages/view1_1_fixture.h"
#include "tests/support/CaseName.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// When the fifth ingredient lands, measured from the move that finishes the rubbing.
enum class FifthPour {
    // Before the rubbing starts, as the hint asks.
    First,
    // Just before the finishing move, its grains not yet poured.
    JustBefore,
    // While the closing step is still to come.
    DuringTheClosing,
    // After the next button has come.
    AfterTheClosing,
};

// Sampled once a frame from the finishing move on; both systems are silent just before it.
struct Watched {
    int bursts = 0;          // complete_fx starting to emit
    int redsugar = 0;        // redsugar_fx starting to emit
    int nextShownFrame = -1; // frames after the finishing move
    bool handShown = false;
    bool bursting = false;
    bool pouring = false;
};

class SeasoningEndingTest : public SeasoningTest, public ::testing::WithParamInterface<FifthPour> {
  protected:
    void landFifth() {
        waitForIngredient(5);
        landWaiting();
        touchUp(circleAt().x, circleAt().y);
    }

    // Frame by frame, what starts and shows.
    void watch(int frames, int& frame, Watched& seen) {
        for (int k = 0; k < frames; ++k, ++frame) {
            step();
            const bool bursting = stage->complete_fx->isActive();
            const bool pouring = stage->redsugar_fx->isActive();
            seen.bursts += bursting && !seen.bursting;
            seen.redsugar += pouring && !seen.pouring;
            seen.bursting = bursting;
            seen.pouring = pouring;
            if (seen.nextShownFrame < 0 && stage->next_btn->isVisible())
                seen.nextShownFrame = frame + 1;
            seen.handShown = seen.handShown || stage->hand_hint->isVisible();
        }
    }
};

TEST_P(SeasoningEndingTest, NothingMoreComesInAndTheClosingStepComesOnce) {
    const FifthPour order = GetParam();
    enterStage();
    for (int n = 1; n <= 4; ++n) {
        waitForIngredient(n);
        pourWaiting();
    }
    waitForIngredient(5);
    if (order == FifthPour::First) {
        landFifth();
        advance(3.5);
    }
    touchPiece();
    rub(85);
    if (order == FifthPour::JustBefore) {
        touchUp(pieceAt().x, pieceAt().y);
        landFifth();
        touchPiece();
    }
    trace.clear();
    int frame = 0;
    Watched seen;
    touchMove(pieceAt().x, pieceAt().y);
    ASSERT_EQ(stage->ingredient_count, 6) << "the rubbing has finished";
    if (order == FifthPour::DuringTheClosing) {
        watch(120, frame, seen);
        landFifth();
    }
    if (order == FifthPour::AfterTheClosing) {
        watch(480, frame, seen);
        landFifth();
    }
    watch(900 - frame, frame, seen);

    EXPECT_EQ(effectCount("particle_sparkle.mp3"), 1u);
    EXPECT_EQ(effectCount("ingredients_fly_in.mp3"), 0u);
    EXPECT_EQ(seen.bursts, 2) << "the end of the rubbing and the closing step";
    EXPECT_NEAR(seen.nextShownFrame, 420, 1) << "7.0 s after the rubbing ends";
    EXPECT_TRUE(stage->next_btn->isVisible());
    EXPECT_FALSE(seen.handShown);
    EXPECT_EQ(stage->ingredient_count, 6);
    const bool pouredAfter = order != FifthPour::First;
    EXPECT_EQ(effectCount("add sugar.mp3"), pouredAfter ? 1u : 0u);
    EXPECT_EQ(seen.redsugar, pouredAfter ? 1 : 0);
    EXPECT_EQ(stage->item_use[5]->getPositionX(), 1200) << "the fifth has poured and gone";
    EXPECT_FALSE(stage->touch_locked);

    trace.clear();
    tap(nextButtonAt().x, nextButtonAt().y);
    advance(0.6);
    EXPECT_EQ(sceneRequests(), (Strings{"view_2/fade/1.0"}));
}

void PrintTo(FifthPour order, std::ostream* os) {
    const char* const names[] = {"First", "JustBefore", "DuringTheClosing", "AfterTheClosing"};
    *os << names[int(order)];
}

INSTANTIATE_TEST_SUITE_P(Orders, SeasoningEndingTest,
                         ::testing::Values(FifthPour::First, FifthPour::JustBefore,
                                           FifthPour::DuringTheClosing, FifthPour::AfterTheClosing),
                         PrintedName());

} // namespace
