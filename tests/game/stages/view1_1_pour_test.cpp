// The ingredient feed and the pours with real touches: arrivals and their sounds, picking up
// through the gate, a release off the circle gliding back, landing mid-move as soon as the
// finger's square touches the circle, a drag the system cancels, the move's debug line, the
// pour's path and tilt, and what each of the five ingredients leaves: the stream, the
// emptying jar, the colour layers, the particles.
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/stages/view_1_1.h"
#include "tests/game/stages/view1_1_fixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Drives the stage through real touches on a clock the tests move by hand, then reads the stage's
// own fields and the recorded trace. The checks depend on order: an ingredient must have arrived
// and the gate must be open before it can be picked up. Tests that count sounds clear the trace
// first, so earlier events do not leak into the expected lists.
class SeasoningPourTest : public SeasoningTest {
  protected:
    // Which of the four grain systems is emitting, as their names.
    Strings emitting() const {
        // Names come out in the fixed order pepper, garlic, salt, redsugar, so a test can compare
        // the whole list and catch a wrong system running beside the right one.
        Strings names;
        // The pointers are read from the stage at each call, so a stage must have been entered
        // first.
        const struct {
            const char* name;
            engine::ParticleSystem* system;
        } systems[] = {{"pepper", stage->pepper_fx},
                       {"garlic", stage->garlic_fx},
                       {"salt", stage->salt_fx},
                       {"redsugar", stage->redsugar_fx}};
        for (const auto& s : systems)
            if (s.system->isActive()) names.push_back(s.name);
        return names;
    }
};

// Pins the arrival to one frame: the wait stops two frames short of 2.0 s with nothing there, and
// a single step more brings the ingredient.
TEST_F(SeasoningPourTest, FirstIngredientArrivesAtTwoSecondsWithOnlyTheWhoosh) {
    enterStage();
    advance(2.0 - 2 * kFrame);
    EXPECT_EQ(stage->ingredient_count, 0);
    EXPECT_EQ(soundTrace(), Strings{});
    step();
    EXPECT_EQ(stage->ingredient_count, 1);
    EXPECT_EQ(soundTrace(), (Strings{"ingredients_fly_in.mp3"}));
    EXPECT_FALSE(stage->complete_fx->isActive()) << "no burst before the first turn";
    advance(0.5);
    expectAt(stage->item_use[1], waitingSpot());
    // The other four stay parked at x = 1000, past the right edge of the 640-point design width,
    // until their own turn.
    for (int later = 2; later <= 5; ++later)
        EXPECT_EQ(stage->item_use[later]->getPosition(), engine::Vec2(1000, 395)) << later;
}

TEST_F(SeasoningPourTest, EachLaterArrivalBringsTheSparkleAndABurstThreeSecondsAfterThePour) {
    enterStage();
    waitForIngredient(1);
    for (int n = 2; n <= 5; ++n) {
        SCOPED_TRACE(n);
        pourWaiting();
        // Drops the sounds of the pick-up and the pour, so that the whoosh count below starts from
        // zero.
        trace.clear();
        // Stops one frame before the 3.0 s are up, so the step that follows must be the very one
        // that brings the next ingredient.
        advance(3.0 - kFrame);
        EXPECT_EQ(stage->ingredient_count, n - 1);
        EXPECT_EQ(effectCount("ingredients_fly_in.mp3"), 0u);
        step();
        EXPECT_EQ(stage->ingredient_count, n);
        const Strings sounds = soundTrace();
        // Fatal on purpose: with fewer than three entries, sounds.end() - 3 below would point
        // before the start of the list. Just the last three are compared, because the pour's own
        // sounds come earlier in the same trace.
        ASSERT_GE(sounds.size(), 3u);
        EXPECT_EQ(Strings(sounds.end() - 3, sounds.end()),
                  (Strings{"stop", "particle_sparkle.mp3", "ingredients_fly_in.mp3"}));
        EXPECT_TRUE(stage->complete_fx->isActive());
        EXPECT_FALSE(stage->touch_locked) << "the gate opens with the arrival";
        advance(0.5);
        expectAt(stage->item_use[n], waitingSpot());
    }
}

TEST_F(SeasoningPourTest, PickingUpPlaysChooseClosesTheGateAndShowsTheCircle) {
    enterStage();
    waitForIngredient(1);
    trace.clear();
    touchDown(waitingSpot().x, waitingSpot().y);
    EXPECT_EQ(effects(), (Strings{"choose.mp3"}));
    EXPECT_TRUE(stage->touch_locked);
    EXPECT_EQ(stage->dragged_item, 1);
    EXPECT_TRUE(stage->circle_hint->isVisible());
    touchMove(450, 800);
    EXPECT_EQ(stage->item_use[1]->getPosition(), engine::Vec2(450, 800)) << "follows the finger";
    // The last argument is the finger: a second one comes down on the held ingredient while the
    // first is still on the screen.
    touchDown(450, 800, 1);
    EXPECT_EQ(effectCount("choose.mp3"), 1u) << "no second pick-up while the gate is closed";
}

// Two separate times are checked here: the glide home takes 0.3 s, but the gate stays closed until
// 0.5 s after the release. An ingredient that is already back in place can therefore still not be
// picked up for a moment.
TEST_F(SeasoningPourTest, ReleaseOffTheCircleGlidesBackAndReopensTheGateAfterHalfASecond) {
    enterStage();
    waitForIngredient(1);
    touchDown(waitingSpot().x, waitingSpot().y);
    step();
    touchMove(500, 800);
    step();
    touchUp(500, 800);
    EXPECT_FALSE(stage->circle_hint->isVisible());
    EXPECT_EQ(stage->dragged_item, 0);
    EXPECT_EQ(stage->applied_step, 0) << "nothing landed";
    // Half of the 0.3 s glide, so the ingredient is midway between the release and the waiting
    // spot: x = (500 + 565) / 2 = 532.5 and y = (800 + 395) / 2 = 597.5.
    advance(0.15);
    const engine::Vec2 halfway = stage->item_use[1]->getPosition();
    EXPECT_NEAR(halfway.x, (500 + 565) / 2.0, 1.0);
    EXPECT_NEAR(halfway.y, (800 + 395) / 2.0, 1.0);
    advance(0.15);
    expectAt(stage->item_use[1], waitingSpot());
    trace.clear();
    // 0.15 + 0.15 + 0.15 = 0.45 s since the release; the 0.05 s added further down reaches the
    // half second.
    advance(0.15);
    tap(waitingSpot().x, waitingSpot().y);
    EXPECT_EQ(effects(), Strings{}) << "0.45 s after the release the gate is still closed";
    EXPECT_EQ(stage->dragged_item, 0);
    advance(0.05);
    touchDown(waitingSpot().x, waitingSpot().y);
    EXPECT_EQ(effects(), (Strings{"choose.mp3"}));
    EXPECT_EQ(stage->dragged_item, 1);
}

TEST_F(SeasoningPourTest, LandsAsSoonAsTheFingersSquareTouchesTheCircleMidMove) {
    enterStage();
    waitForIngredient(1);
    touchDown(waitingSpot().x, waitingSpot().y);
    step();
    // The square's origin is the finger: it reaches 10 points up and to the right.
    const engine::Rect circle = stage->circle_hint->getBoundingBox();
    // 11 points short on both axes puts the square's far corner at min - 11 + 10, one point
    // outside the box. The next move, 9 points short, puts it one point inside.
    touchMove(circle.minX() - 11, circle.minY() - 11);
    EXPECT_EQ(stage->dragged_item, 1) << "still a point short";
    touchMove(circle.minX() - 9, circle.minY() - 9);
    EXPECT_EQ(stage->dragged_item, 0) << "landed without a release";
    EXPECT_EQ(stage->applied_step, 1);
    EXPECT_FALSE(stage->circle_hint->isVisible());
    EXPECT_TRUE(stage->touch_locked);
    trace.clear();
    // By now dragged_item is 0, so this far-off move and the release have nothing to act on, and
    // the ingredient carries on to its landing place.
    touchMove(100, 100);
    touchUp(100, 100);
    advance(0.3);
    // Neither the finger nor the release take it back.
    expectAt(stage->item_use[1], {416, 562});
}

// The stage has no cancel handler: the ingredient stays in hand and the gate closed, and the
// next finger carries it on, whether it then lands or is let go.
TEST_F(SeasoningPourTest, DragCancelledByTheSystemGoesOnWithTheNextFinger) {
    const struct Case {
        const char* name;
        engine::Vec2 releaseAt;
        int appliedStep;
    } cases[] = {{"then lands", circleAt(), 1}, {"then is let go", {500, 800}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stage for each case, since the first case ends with an ingredient already
        // poured.
        enterStage();
        waitForIngredient(1);
        touchDown(waitingSpot().x, waitingSpot().y);
        step();
        touchMove(500, 700);
        touchCancel(500, 700);
        step();
        EXPECT_EQ(stage->dragged_item, 1);
        EXPECT_TRUE(stage->touch_locked);
        EXPECT_TRUE(stage->circle_hint->isVisible());
        trace.clear();
        // Comes down well away from the ingredient; the closed gate keeps it from being a pick-up.
        // The ingredient then jumps to this finger at its first move, because it takes the
        // finger's position and not an offset from where it was held.
        touchDown(100, 900);
        step();
        EXPECT_EQ(effects(), Strings{}) << "the new finger starts nothing of its own";
        touchMove(450, 800);
        EXPECT_EQ(stage->item_use[1]->getPosition(), engine::Vec2(450, 800));
        // On the circle this move already lands the ingredient and the release after it changes
        // nothing; at (500, 800) it is the release that sends it home.
        touchMove(c.releaseAt.x, c.releaseAt.y);
        touchUp(c.releaseAt.x, c.releaseAt.y);
        EXPECT_EQ(stage->applied_step, c.appliedStep);
        EXPECT_EQ(stage->dragged_item, 0);
        waitForTouch();
        // The gate opens for different reasons: after a landing it opens with the second arrival,
        // giving a count of 2, while after a return it opens with the first ingredient still
        // waiting.
        EXPECT_EQ(stage->ingredient_count, c.appliedStep == 1 ? 2 : 1);
    }
}

TEST_F(SeasoningPourTest, EveryMoveWritesTheDebugLine) {
    enterStage();
    // This touch comes before any ingredient has arrived, which shows that a move is logged even
    // when nothing is being dragged.
    touchDown(320, 700);
    touchMove(320.4f, 568.6f);
    touchUp(320, 568);
    waitForIngredient(1);
    touchDown(waitingSpot().x, waitingSpot().y);
    touchMove(33, 444);
    // Coordinates are rounded, not cut (568.6 gives 569), and padded to three places (33 gives a
    // leading space). Two entries for two moves also show that presses and releases write no line.
    EXPECT_EQ(logLines(), (Strings{"x=320,y=569", "x= 33,y=444"}));
}

TEST_F(SeasoningPourTest, PourTipsWaitsReturnsAndLeavesAtTheLandingHeight) {
    // Indexed by ingredient number, so entry 0 is an unused filler. The first pours right where it
    // lands, the others a little to the left and lower, and the third tips by just 30 degrees.
    const struct Pour {
        engine::Vec2 spot;
        float tilt;
    } pours[] = {{},
                 {{416, 562}, -100},
                 {{370, 550}, -100},
                 {{370, 550}, -30},
                 {{370, 550}, -100},
                 {{370, 550}, -100}};
    enterStage();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        waitForIngredient(n);
        engine::Sprite* item = stage->item_use[n];
        pourWaiting();
        EXPECT_TRUE(stage->isScheduled("touch_On"));
        EXPECT_TRUE(stage->isScheduled("first_Effect"));
        // Times since the landing: tipped at 0.3 s, still pouring at 2.3 s, upright at the landing
        // place at 2.6 s, and off the right side at 2.9 s. That leaves 0.1 s before the gate
        // opens.
        advance(0.3);
        expectAt(item, pours[n].spot);
        EXPECT_NEAR(item->getRotation(), pours[n].tilt, 1e-3);
        advance(2.0);
        expectAt(item, pours[n].spot);
        EXPECT_NEAR(item->getRotation(), pours[n].tilt, 1e-3) << "pours for 2.0 s";
        advance(0.3);
        expectAt(item, {416, 562});
        EXPECT_NEAR(item->getRotation(), 0.0f, 1e-3);
        advance(0.3);
        // It leaves sideways at the circle's height, and no action may be left running on it once
        // it is out of view.
        expectAt(item, {1200, circleAt().y});
        EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(stage->touch_locked) << "closed until 3.0 s after the landing";
    }
}

// The first ingredient pours as a stream, so it has no grain system and no sound here. Layers add
// up: layer 2 appears with the second ingredient, layer 3 with the third, and both stay for the
// rest.
TEST_F(SeasoningPourTest, EachIngredientLeavesItsOwnMark) {
    struct Mark {
        int ingredient;
        Strings sounds; // from the landing to 0.5 s after it
        Strings emits;  // grain systems emitting 0.5 s after the landing
        uint8_t layer2; // bowl layers 1.5 s after the landing
        uint8_t layer3;
    } marks[] = {
        {1, {}, {}, 0, 0},
        {2, {"add sugar.mp3"}, {"pepper"}, 255, 0},
        {3, {"add sugar.mp3"}, {"garlic"}, 255, 255},
        {4, {"add sugar.mp3"}, {"salt"}, 255, 255},
        {5, {"add sugar.mp3"}, {"redsugar"}, 255, 255},
    };
    enterStage();
    for (const Mark& mark : marks) {
        SCOPED_TRACE(mark.ingredient);
        waitForIngredient(mark.ingredient);
        pourWaiting();
        trace.clear();
        // One frame short of the moment the grains start. With the 0.1 s and 1.0 s added below,
        // the later checks fall one frame before 0.5 s and 1.5 s; a layer that starts at 0.4 s and
        // fades for 1.0 s is full by then.
        advance(0.4 - kFrame);
        EXPECT_EQ(emitting(), Strings{}) << "nothing before 0.4 s";
        advance(0.1);
        EXPECT_EQ(soundTrace(), mark.sounds);
        EXPECT_EQ(emitting(), mark.emits);
        EXPECT_EQ(stage->applied_step, mark.ingredient);
        EXPECT_FALSE(stage->complete_fx->isActive());
        advance(1.0);
        EXPECT_EQ(stage->bowl_item[2]->getOpacity(), mark.layer2);
        EXPECT_EQ(stage->bowl_item[3]->getOpacity(), mark.layer3);
    }
}

TEST_F(SeasoningPourTest, ColourLayerFadesInOverOneSecond) {
    enterStage();
    for (int n = 1; n <= 2; ++n) {
        waitForIngredient(n);
        pourWaiting();
    }
    // The fade starts 0.4 s after the second landing, so at 0.9 s it is half done: 255 / 2 is
    // about 127. The tolerance of 6 equals roughly 0.02 s of fading.
    advance(0.4 + 0.5);
    EXPECT_NEAR(stage->bowl_item[2]->getOpacity(), 127, 6) << "half way";
    advance(0.5);
    EXPECT_EQ(stage->bowl_item[2]->getOpacity(), 255);
}

TEST_F(SeasoningPourTest, FirstIngredientPoursAsAStreamThatGrowsDownAndGoes) {
    enterStage();
    waitForIngredient(1);
    landWaiting();
    engine::Sprite* stream = stage->stream_sprite;
    // The stream starts flat at 0.5 s, reaches full length at 1.0 s and vanishes at 2.0 s, which
    // the last two moments bracket.
    struct Moment {
        double at; // since the landing
        float scaleY;
        bool visible;
    } moments[] = {
        {0.5, 0, true}, {0.75, 0.5f, true}, {1.0, 1, true}, {1.98, 1, true}, {2.02, 1, false}};
    double now = 0;
    for (const Moment& m : moments) {
        advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        // Just the height is animated; the width keeps its design factor throughout. With the
        // anchor at the top centre, a growing height extends downwards while the top stays at
        // (282, 541).
        EXPECT_NEAR(stream->getScaleY(), m.scaleY * designFactorY(), 0.04);
        EXPECT_FLOAT_EQ(stream->getScaleX(), designFactorX());
        EXPECT_EQ(stream->isVisible(), m.visible);
    }
    EXPECT_EQ(stream->getAnchorPoint(), engine::Vec2(0.5f, 1.0f)) << "hangs from the bottle";
    EXPECT_EQ(stream->getPosition(), engine::Vec2(282, 541));
}

TEST_F(SeasoningPourTest, GarlicJarEmptiesWhileItPours) {
    enterStage();
    for (int n = 1; n <= 3; ++n) {
        waitForIngredient(n);
        pourWaiting();
    }
    engine::Sprite* content = stage->item_use_content;
    // The content starts shrinking when the jar has finished tipping, at 0.3 s, and takes 1.0 s:
    // half size at 0.8 s, gone at 1.3 s.
    advance(0.3);
    EXPECT_EQ(content->getScale(), 1.0f);
    advance(0.5);
    EXPECT_NEAR(content->getScale(), 0.5f, 0.02f);
    advance(0.5);
    EXPECT_EQ(content->getScale(), 0.0f);
}

} // namespace
