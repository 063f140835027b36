// Rubbing the piece with real touches: one step per move after the previous squash, 85 steps
// from plain to seasoned, anywhere on the screen and over several touches, from the fifth
// arrival on, and ended by picking up the fifth ingredient; the hand hint; the closing
// sequence with the cover sheet; the next button and the way out.
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/stages/view_1_1.h"
#include "tests/game/stages/view1_1_fixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Takes the stage from the poured ingredients through rubbing to the closing and the exit. In
// dragged_item, 100 stands for rubbing, 1 to 5 for a held ingredient and 0 for neither, so picking
// something up replaces the rubbing. Steps are counted by their sound in the trace, and the
// opacities show how far the piece has come.
class SeasoningRubTest : public SeasoningTest {
  protected:
    // All five poured and the hand hint shown.
    void readyToRub() {
        // The hint appears 3.0 s after the fifth landing; waiting 3.1 s puts the tests safely past
        // it.
        enterStage();
        pourAll();
        advance(3.1);
    }
    // Counts since the last trace.clear(), so a test that clears midway restarts the count.
    size_t rubSteps() const { return effectCount("decoration_sprinkle.mp3"); }
};

TEST_F(SeasoningRubTest, HandHintStrokesOverTheBowlThreeSecondsAfterTheFifthPour) {
    enterStage();
    for (int n = 1; n <= 4; ++n) {
        waitForIngredient(n);
        pourWaiting();
    }
    waitForIngredient(5);
    landWaiting();
    // Lets the fifth pour's own sound go by before the trace is cleared. Together with the 2.5 s
    // less one frame below, this stops one frame before 3.0 s.
    advance(0.5);
    trace.clear();
    advance(2.5 - kFrame);
    EXPECT_FALSE(stage->hand_hint->isVisible());
    step();
    EXPECT_EQ(soundTrace(), (Strings{"stop", "particle_sparkle.mp3"}));
    EXPECT_TRUE(stage->hand_hint->isVisible());
    EXPECT_EQ(stage->ingredient_count, 5) << "nothing more comes in";
    // The finger that landed the ingredient is lifted this late, so the hint has come up without
    // waiting for the release.
    touchUp(circleAt().x, circleAt().y);
    // Down to (300, 310), where it already is, then up to (300, 390), 1.0 s each.
    advance(1.0);
    EXPECT_NEAR(stage->hand_hint->getPositionY(), 310, 1.5);
    advance(0.5);
    EXPECT_NEAR(stage->hand_hint->getPositionY(), 350, 1.5);
    advance(0.5);
    EXPECT_NEAR(stage->hand_hint->getPositionY(), 390, 1.5);
    advance(1.0);
    EXPECT_NEAR(stage->hand_hint->getPositionY(), 310, 1.5) << "and so on for ever";
    // Touching the piece both hides the hand and stops its endless stroke, then switches the stage
    // to rubbing.
    touchPiece();
    EXPECT_FALSE(stage->hand_hint->isVisible());
    EXPECT_EQ(stage->hand_hint->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(stage->dragged_item, 100);
}

TEST_F(SeasoningRubTest, EachStepSquashesAndChangesTheOpacitiesWhenTheSquashEnds) {
    readyToRub();
    touchPiece();
    trace.clear();
    touchMove(260, 360);
    EXPECT_EQ(effects(), (Strings{"decoration_sprinkle.mp3"}));
    engine::Sprite* squashed[] = {stage->piece_plain, stage->piece_seasoned, stage->bowl_item[2],
                                  stage->bowl_item[3]};
    // The squash takes 0.3 s in three equal parts: narrow at 0.1 s, low at 0.2 s, and back to
    // normal at 0.3 s. At 0.25 s the height is halfway back, 0.95.
    struct Moment {
        double at;
        float scaleX, scaleY;
    } moments[] = {{0.1, 0.9f, 1.0f}, {0.2, 1.0f, 0.9f}, {0.25, 1.0f, 0.95f}};
    double now = 0;
    for (const Moment& m : moments) {
        advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        for (engine::Sprite* node : squashed) {
            EXPECT_NEAR(node->getScaleX(), m.scaleX * designFactorX(), 0.02);
            EXPECT_NEAR(node->getScaleY(), m.scaleY * designFactorY(), 0.02);
        }
        EXPECT_EQ(stage->piece_plain->getOpacity(), 255) << "changes only at the end";
    }
    // Brings the time to 0.31 s, just past the end of the squash. One step is worth 3 of 255, so
    // the plain piece and both layers drop to 252 while the seasoned piece rises from 0 to 3.
    advance(0.06);
    EXPECT_EQ(stage->piece_plain->getOpacity(), 252);
    EXPECT_EQ(stage->piece_seasoned->getOpacity(), 3);
    EXPECT_EQ(stage->bowl_item[2]->getOpacity(), 252);
    EXPECT_EQ(stage->bowl_item[3]->getOpacity(), 252);
    for (engine::Sprite* node : squashed)
        EXPECT_FLOAT_EQ(node->getScale(), designScale());
}

TEST_F(SeasoningRubTest, MovesDuringARunningSquashMakeNoStep) {
    readyToRub();
    touchPiece();
    trace.clear();
    // The first move starts the squash and the other 16 fall inside it. Alternating x between 250
    // and 280 makes each of them a real change of position.
    for (int frame = 0; frame < 17; ++frame) {
        touchMove(250 + float(frame % 2) * 30, 350);
        step();
    }
    EXPECT_EQ(rubSteps(), 1u);
    // Frame 19 since the first step, by which time the squash is over.
    step(2);
    touchMove(250, 350);
    EXPECT_EQ(rubSteps(), 2u) << "the next move after the squash makes the next step";
}

TEST_F(SeasoningRubTest, EightyFiveStepsSeasonThePieceAndTheNextMoveFinishes) {
    readyToRub();
    touchPiece();
    trace.clear();
    // 85 steps of 3 make exactly 255, so the plain piece ends at 0 and the seasoned one at 255
    // with no remainder. Reaching these values does not end the rubbing by itself; it takes one
    // more move.
    rub(85);
    EXPECT_EQ(rubSteps(), 85u);
    EXPECT_EQ(stage->piece_plain->getOpacity(), 0);
    EXPECT_EQ(stage->piece_seasoned->getOpacity(), 255);
    EXPECT_EQ(stage->bowl_item[2]->getOpacity(), 0);
    EXPECT_EQ(stage->bowl_item[3]->getOpacity(), 0);
    EXPECT_EQ(stage->ingredient_count, 5) << "not finished yet";
    EXPECT_FALSE(stage->complete_fx->isActive());
    touchMove(254, 358);
    EXPECT_EQ(rubSteps(), 85u) << "the finishing move is no step";
    EXPECT_EQ(stage->ingredient_count, 6);
    EXPECT_EQ(stage->dragged_item, 0);
    EXPECT_EQ(stage->applied_step, 6);
    EXPECT_TRUE(stage->complete_fx->isActive()) << "the burst that ends the rubbing";
    EXPECT_TRUE(stage->isScheduled("partical_Reset"));
    touchMove(260, 358);
    // Waits longer than a squash lasts, so the missing step cannot be put down to a squash still
    // running.
    step(19);
    touchMove(254, 358);
    EXPECT_EQ(rubSteps(), 85u) << "no rubbing after the end";
}

TEST_F(SeasoningRubTest, RubbingGoesOnAfterLiftingTheFingerAndAnywhereOnTheScreen) {
    readyToRub();
    touchPiece();
    trace.clear();
    // Two steps here, three at the left edge and one at the lower right make six, which leaves the
    // plain piece at 255 - 18 = 237.
    rub(2);
    touchUp(254, 358);
    EXPECT_EQ(stage->dragged_item, 100) << "lifting changes nothing";
    // Far from the bowl, the button and the ingredients.
    touchDown(60, 1000);
    step();
    rub(3, {60, 1000});
    touchUp(60, 1000);
    touchDown(600, 150);
    step();
    rub(1, {600, 150});
    EXPECT_EQ(rubSteps(), 6u);
    EXPECT_EQ(stage->piece_plain->getOpacity(), 255 - 6 * 3);
}

TEST_F(SeasoningRubTest, NothingIsRubbedBeforeTheFifthIngredientArrives) {
    enterStage();
    for (int n = 1; n <= 4; ++n) {
        waitForIngredient(n);
        pourWaiting();
    }
    // 0.1 s before the fifth arrival, the last stretch in which touching the piece must have no
    // effect.
    advance(2.9);
    EXPECT_EQ(stage->ingredient_count, 4);
    touchPiece();
    rub(3);
    touchUp(254, 358);
    EXPECT_EQ(stage->dragged_item, 0);
    EXPECT_EQ(rubSteps(), 0u);
    EXPECT_EQ(stage->piece_plain->getOpacity(), 255);
}

TEST_F(SeasoningRubTest, RubbingStartsAtTheFifthArrivalAndPickingItUpEndsIt) {
    enterStage();
    for (int n = 1; n <= 4; ++n) {
        waitForIngredient(n);
        pourWaiting();
    }
    // Rubbing is open from here, about as early as it can be: the fifth ingredient is still
    // waiting and no hint has been shown.
    waitForIngredient(5);
    EXPECT_FALSE(stage->hand_hint->isVisible()) << "shown only after the fifth pour";
    touchPiece();
    trace.clear();
    rub(2);
    touchUp(254, 358);
    EXPECT_EQ(rubSteps(), 2u);
    // The fifth ingredient picked up: its drag, not the rubbing, follows the finger.
    touchDown(waitingSpot().x, waitingSpot().y);
    EXPECT_EQ(stage->dragged_item, 5);
    step();
    touchMove(500, 800);
    // Outlasts a squash, so if the rubbing were still on, the next move would make a third step.
    step(19);
    touchMove(520, 800);
    EXPECT_EQ(rubSteps(), 2u);
    touchUp(520, 800);
    // The time the gate needs to reopen after a release off the circle. The rubbing does not come
    // back with it: dragged_item no longer holds 100 until the piece is touched.
    advance(0.5);
    touchDown(60, 1000);
    step();
    rub(2, {60, 1000});
    touchUp(60, 1000);
    EXPECT_EQ(rubSteps(), 2u) << "the piece must be touched again";
    touchPiece();
    rub(1);
    EXPECT_EQ(rubSteps(), 3u);
}

// A second finger on the piece would leave the held ingredient where it is, with the gate
// closed for good, and the next button could never be pressed.
TEST_F(SeasoningRubTest, ASecondFingerOnThePieceLeavesTheHeldIngredientInHand) {
    enterStage();
    for (int n = 1; n <= 4; ++n) {
        waitForIngredient(n);
        pourWaiting();
    }
    waitForIngredient(5);
    touchDown(waitingSpot().x, waitingSpot().y, 0);
    step();
    touchMove(450, 700, 0);
    step();
    // The fifth arrival has made the piece touchable, so this is the moment when a second finger
    // could take dragged_item over from the held ingredient.
    touchDown(pieceAt().x, pieceAt().y, 1);
    EXPECT_EQ(stage->dragged_item, 5);
    touchUp(450, 700, 0);
    touchUp(pieceAt().x, pieceAt().y, 1);
    // Once the first finger has let go, the glide home and the reopened gate show that the release
    // still reached the ingredient.
    advance(0.5);
    expectAt(stage->item_use[5], waitingSpot());
    EXPECT_FALSE(stage->touch_locked);
    // Plays the rest of the stage to its end, since the press on the next button proves that
    // nothing was left blocked.
    pourWaiting();
    advance(3.1);
    rubToTheEnd();
    advance(7.1);
    trace.clear();
    tap(nextButtonAt().x, nextButtonAt().y);
    EXPECT_EQ(effects(), (Strings{"tap button.mp3"}));
}

TEST_F(SeasoningRubTest, CoverSheetPassesOverTheBowlAndTheNextButtonComesAtSevenSeconds) {
    readyToRub();
    rubToTheEnd();
    trace.clear();
    engine::Sprite* cover = stage->cover_sprite;
    // The cover waits off the right side, slides in above the bowl by 2.0 s, sinks from y = 585 to
    // 396 by 3.5 s, is up again by 6.0 s and has left on the other side by 6.5 s. The last two
    // moments bracket the button's appearance at 7.0 s.
    struct Moment {
        double at; // since the finishing move
        engine::Vec2 cover;
        bool next;
    } moments[] = {
        {1.0, {1500, 585}, false}, {2.0, {254, 585}, false},   {2.5, {254, 585}, false},
        {3.5, {254, 396}, false},  {5.5, {254, 396}, false},   {6.0, {254, 585}, false},
        {6.5, {-500, 585}, false}, {6.98, {-500, 585}, false}, {7.02, {-500, 585}, true},
    };
    double now = 0;
    for (const Moment& m : moments) {
        advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        expectAt(cover, m.cover);
        EXPECT_EQ(stage->next_btn->isVisible(), m.next);
        // The last moment is left out because the sparkle comes together with the button.
        if (!m.next) {
            EXPECT_EQ(effects(), Strings{});
        }
    }
    EXPECT_EQ(soundTrace(), (Strings{"stop", "particle_sparkle.mp3"}));
    EXPECT_TRUE(stage->complete_fx->isActive());
    EXPECT_EQ(stage->next_btn->getNumberOfRunningActions(), 1u) << "still pulsing";
}

TEST_F(SeasoningRubTest, NextButtonCannotBePressedBeforeItIsShown) {
    readyToRub();
    rubToTheEnd();
    trace.clear();
    double now = 0;
    // Spread over the closing, the last one just 0.1 s before the button shows.
    for (double at : {0.5, 3.0, 6.9}) {
        advance(at - now);
        now = at;
        tap(nextButtonAt().x, nextButtonAt().y);
    }
    EXPECT_EQ(effectCount("tap button.mp3"), 0u);
    EXPECT_FALSE(stage->isScheduled("next_View"));
    // A press that counted would have closed the gate, as the next test shows, so an open gate
    // confirms that these taps were ignored.
    EXPECT_FALSE(stage->touch_locked);
}

TEST_F(SeasoningRubTest, TwoQuickPressesOfNextLeaveOnceForTheNextStage) {
    readyToRub();
    rubToTheEnd();
    advance(7.1);
    trace.clear();
    tap(nextButtonAt().x, nextButtonAt().y);
    // The first press has already closed the gate, so this one must add neither a sound nor a
    // second scene change.
    tap(nextButtonAt().x, nextButtonAt().y);
    EXPECT_EQ(effects(), (Strings{"tap button.mp3"}));
    EXPECT_TRUE(stage->touch_locked);
    // The button shrinks to 0.9 of its size first and is hidden after that; the scene is requested
    // later still, about half a second after the press.
    advance(0.2 - 2 * kFrame);
    EXPECT_NEAR(stage->next_btn->getScaleX(), 0.9f * designFactorX(), 0.01);
    advance(0.2);
    EXPECT_FALSE(stage->next_btn->isVisible());
    EXPECT_EQ(sceneRequests(), Strings{});
    advance(0.1 + kFrame);
    EXPECT_EQ(sceneRequests(), (Strings{"view_2/fade/1.0"}));
    // Longer than the 1.0 s fade, so a second request or a second scene start would have shown up
    // by now.
    advance(1.1);
    EXPECT_EQ(sceneRequests().size(), 1u);
    EXPECT_EQ(trace.ofType("scene_running").size(), 1u);
}

} // namespace
