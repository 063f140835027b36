// The cooking tick with real touches and virtual time: its timing from the sprinkle that
// starts it, the opacities of the three cook-state bands, the shared grilling result written on
// every tick, the smiley's steps, the half-way hint and gate, and a side left to the end.
#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressTimer.h"
#include "game/base/GameGlobals.h"
#include "game/stages/view_2.h"
#include "tests/game/stages/view2_fixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class View2CookingTest : public View2Test {
  protected:
    // Both shakers poured and the sprinkle that starts cooking just run.
    void startCooking() {
        enterAndWaitForHint();
        seasonSide();
        ASSERT_GE(stepUntil([&] { return stage->isScheduled("process_Chack"); }, 1), 0);
    }
    // Seconds from now until the bar shows `target` percent.
    double secondsTo(float target) {
        return stepUntil([&] { return percent() == target; }, 30);
    }
    int meatOpacity(int state) const { return stage->meat_states[state]->getOpacity(); }
    // The opacity of every slot's piece in `state`, when they all agree; -1 otherwise.
    int pieceOpacity(int state) const {
        const int first = stage->stick_items[1][state]->getOpacity();
        for (int slot = 2; slot <= 5; ++slot)
            if (stage->stick_items[slot][state]->getOpacity() != first) return -1;
        return first;
    }
};

TEST_F(View2CookingTest,
       HalfWayComesAfterElevenPointEightSecondsAndTheEndAfterTwentyOnePointEight) {
    startCooking();
    EXPECT_NEAR(secondsTo(1), 2.0, 1e-6);
    EXPECT_NEAR(secondsTo(50), 9.8, 1e-6);
    EXPECT_NEAR(secondsTo(100), 10.0, 1e-6);
    EXPECT_TRUE(stage->isScheduled("process_Chack"));
    trace.clear();
    advance(0.2);
    EXPECT_FALSE(stage->isScheduled("process_Chack"));
    EXPECT_EQ(effects(), Strings{"award stick_in.mp3"});
    EXPECT_EQ(percent(), 100.0f);
}

// Each band raises its state by 7 a tick from 0: 32 ticks, 33 ticks and 35 ticks.
TEST_F(View2CookingTest, EachBandDarkensItsStateAndTheMeatHidesTheStateTwoBelow) {
    startCooking();
    struct Band {
        float last;
        int state;
        int reached;
    } bands[] = {{32, 2, 224}, {65, 3, 231}, {100, 4, 245}};
    for (const Band& band : bands) {
        SCOPED_TRACE(band.state);
        ASSERT_GE(secondsTo(band.last), 0);
        EXPECT_EQ(meatOpacity(band.state), band.reached);
        EXPECT_EQ(pieceOpacity(band.state), band.reached);
        EXPECT_EQ(Meet_sub_int, band.state);
        EXPECT_EQ(opacity, float(band.reached));
        if (band.state < 4) {
            EXPECT_EQ(meatOpacity(band.state + 1), 0);
        }
    }
    EXPECT_EQ(meatOpacity(1), 0);
    EXPECT_EQ(meatOpacity(2), 0);
    EXPECT_EQ(meatOpacity(3), 231) << "until the tick that finds 100 %";
    // The pieces keep every state they reached.
    EXPECT_EQ(pieceOpacity(1), 255);
    EXPECT_EQ(pieceOpacity(2), 224);
    EXPECT_EQ(pieceOpacity(3), 231);
    advance(0.2);
    EXPECT_EQ(meatOpacity(3), 0);
    EXPECT_EQ(meatOpacity(4), 245);
    EXPECT_EQ(pieceOpacity(3), 231);
}

TEST_F(View2CookingTest, EveryTickWritesTheGrillingResultAndMovesTheSmiley) {
    startCooking();
    const float startX = stage->smiley->getPositionX();
    ASSERT_GE(secondsTo(1), 0);
    for (int tick = 1; tick <= 40; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(percent(), float(tick));
        const int state = tick < 33 ? 2 : 3;
        const int steps = tick < 33 ? tick : tick - 32;
        EXPECT_EQ(Meet_sub_int, state);
        EXPECT_EQ(opacity, float(7 * steps));
        EXPECT_EQ(stage->smiley->getPositionY(), 715);
        advance(0.2);
    }
    // 2.6 a tick, summed in the sprite's own float position.
    float x = startX;
    for (int tick = 1; tick <= 41; ++tick)
        x = float(double(x) + 2.6);
    EXPECT_EQ(stage->smiley->getPositionX(), x);
}

TEST_F(View2CookingTest, HalfWayOpensTheGateAndTheHandMakesTheSkewerTurnable) {
    startCooking();
    ASSERT_GE(secondsTo(49), 0);
    advance(0.15);
    EXPECT_EQ(stage->stick_sprite->getOpacity(), 253);
    ASSERT_GE(secondsTo(50), 0);
    EXPECT_FALSE(stage->touch_locked);
    EXPECT_EQ(stage->stick_sprite->getOpacity(), 253);
    EXPECT_FALSE(stage->hand_hint->isVisible());
    advance(0.2);
    EXPECT_EQ(stage->stick_sprite->getOpacity(), 255);
    EXPECT_EQ(stage->hint_step, 3);
    EXPECT_TRUE(stage->hand_hint->isVisible());
    EXPECT_EQ(stage->hand_hint->getPosition(), engine::Vec2(367, 427));
}

// The gate opens 3.0 s after the second pour, while the side cooks; nothing is tappable then.
TEST_F(View2CookingTest, TheSkewerCannotBeTappedBeforeHalfWay) {
    startCooking();
    ASSERT_GE(secondsTo(20), 0);
    EXPECT_FALSE(stage->touch_locked);
    trace.clear();
    tap(stickAt().x, stickAt().y);
    tap(shakerAt(1).x, shakerAt(1).y);
    EXPECT_EQ(effects(), Strings{});
    EXPECT_FALSE(stage->touch_locked);
    EXPECT_TRUE(stage->isScheduled("process_Chack"));
}

TEST_F(View2CookingTest, ASideLeftToTheEndOffersARestartAndCanStillBeTurned) {
    startCooking();
    ASSERT_GE(secondsTo(100), 0);
    trace.clear();
    advance(0.2);
    EXPECT_TRUE(stage->restart_btn->isVisible());
    EXPECT_FALSE(stage->next_btn->isVisible());
    EXPECT_FALSE(stage->hand_hint->isVisible());
    EXPECT_EQ(stage->hand_hint->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(effects(), Strings{"award stick_in.mp3"});
    advance(2.0);
    EXPECT_EQ(percent(), 100.0f) << "the bar stopped";
    EXPECT_EQ(Meet_sub_int, 4);
    EXPECT_EQ(opacity, 245.0f);
    trace.clear();
    tapStick();
    EXPECT_EQ(effects(), Strings{"ingredients_fly_in.mp3"});
    EXPECT_EQ(stage->stick_sprite->getOpacity(), 253);
    EXPECT_EQ(percent(), 0.0f);
    EXPECT_TRUE(stage->restart_btn->isVisible()) << "stays for the rest of the scene";
    // The second side cooks as the first did.
    seasonSide();
    ASSERT_GE(stepUntil([&] { return percent() == 50; }, 13), 0);
    EXPECT_TRUE(stage->restart_btn->isVisible());
}

TEST_F(View2CookingTest, ASecondSideLeftToTheEndOffersARestartAndCanStillBeServed) {
    enterAndWaitForHint();
    cookToHalf();
    tapStick();
    seasonSide();
    ASSERT_GE(stepUntil([&] { return stage->restart_btn->isVisible(); }, 25), 0);
    EXPECT_EQ(stage->stick_sprite->getOpacity(), 254);
    EXPECT_EQ(percent(), 100.0f);
    trace.clear();
    tapStick();
    EXPECT_EQ(effects(), Strings{"all star .mp3"});
    EXPECT_TRUE(stage->next_btn->isVisible());
    EXPECT_TRUE(stage->restart_btn->isVisible());
    EXPECT_EQ(Meet_sub_int, 4);
    EXPECT_EQ(opacity, 245.0f);
}

// The skewer turns tappable 0.2 s after the half-way tick, when the next tick runs too.
TEST_F(View2CookingTest, ServingAtTheEarliestMomentLeavesStateThreeNear126) {
    enterAndWaitForHint();
    cookToHalf();
    tapStick();
    seasonSide();
    ASSERT_GE(stepUntil([&] { return stage->stick_sprite->getOpacity() == 254; }, 15), 0);
    EXPECT_FALSE(stage->touch_locked);
    trace.clear();
    tap(stickAt().x, stickAt().y);
    EXPECT_EQ(effects(), Strings{"all star .mp3"});
    EXPECT_TRUE(stage->next_btn->isVisible());
    EXPECT_FALSE(stage->isScheduled("process_Chack"));
    EXPECT_EQ(Meet_sub_int, 3);
    EXPECT_GE(opacity, 126.0f);
    EXPECT_LE(opacity, 133.0f);
    // Served is where grilling stops.
    advance(2.0);
    EXPECT_EQ(Meet_sub_int, 3);
    EXPECT_LE(opacity, 133.0f);
    EXPECT_FALSE(stage->progress_frame->isVisible());
    EXPECT_FALSE(stage->smiley->isVisible());
    EXPECT_EQ(stage->smiley->getPosition(), engine::Vec2(185, 715));
}

TEST_F(View2CookingTest, ServingLaterLeavesStateFour) {
    enterAndWaitForHint();
    cookToHalf();
    tapStick();
    seasonSide();
    ASSERT_GE(stepUntil([&] { return percent() == 80; }, 20), 0);
    tapStick();
    EXPECT_TRUE(stage->next_btn->isVisible());
    EXPECT_EQ(Meet_sub_int, 4);
    EXPECT_EQ(opacity, float(7 * 15));
    // Tapped again, it replays the fanfare and shows next again.
    trace.clear();
    tapStick();
    EXPECT_EQ(effects(), Strings{"all star .mp3"});
    EXPECT_TRUE(stage->next_btn->isVisible());
    EXPECT_EQ(Meet_sub_int, 4);
}

} // namespace
