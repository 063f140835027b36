// The group buttons and the way out of the skewer stage with real touches: switching groups
// (item_Change back to the first page), the first press of next turning the plates to group 4,
// the meat choice writing Meet_int and bringing next back, and the second press leaving.
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/base/PlayStates.h"
#include "game/stages/LockableScrollView.h"
#include "game/stages/view_1.h"
#include "tests/game/stages/view1_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// next_View leads into the seasoning stage.
constexpr const char* kLeaveRequest = "view_1_1/fade/1.0";

class View1NextTest : public View1Test {
  protected:
    // Five pieces on the stick and the first press of next behind, the gate open again.
    void reachMeatChoice() {
        // The order matters: next can't be pressed before the fifth piece has landed. The play
        // state tells that the choice has begun, but taps on the plates are still ignored while
        // the gate is closed, hence the second wait.
        enterStage();
        fillStick();
        tap(nextButtonAt().x, nextButtonAt().y);
        waitForPlay(play::kChoosingMeat);
        waitForTouch();
    }
    void tapNext() { tap(nextButtonAt().x, nextButtonAt().y); }
    // The plate's place is read at the moment of the tap, so it follows the strip. Plates 4 to 7
    // can be tapped only after a swipe to the second page.
    void tapPlate(int k) { tap(plateAt(k).x, plateAt(k).y); }

    // The scale of group `g`'s pieces on every plate, when they all agree; -1 otherwise.
    float groupScale(int g) const {
        // The comparison is exact on purpose: a switch sets whole values. A group that is switched
        // on some plates only gives -1, which matches neither 0 nor 1 and fails the caller's
        // check.
        const float scale = stage->dish_item[g][0]->getScale();
        for (int k = 1; k < 8; ++k)
            if (stage->dish_item[g][k]->getScale() != scale) return -1;
        return scale;
    }
};

TEST_F(View1NextTest, ChoosingAnotherGroupSwitchesThePlatesAfterTheStripBlinks) {
    enterStage();
    // Starts from the second page, since on the first one the return to offset 0 could not be
    // seen.
    swipeStrip(-580);
    trace.clear();
    tap(groupButtonAt(3).x, groupButtonAt(3).y);
    EXPECT_EQ(effects(), (Strings{"button_general.mp3"}));
    EXPECT_EQ(stage->selected_group, 3);
    EXPECT_EQ(stage->dish_scroll->getContentOffset(), engine::Vec2(0, 0)) << "first page at once";
    EXPECT_EQ(stage->dish_scroll->getScale(), 0.0f);
    EXPECT_TRUE(stage->touch_locked);
    // The pulse moves along with the selection. The old button must also get its resting scale
    // back, or it would stay at whatever size the stopped pulse had reached.
    EXPECT_EQ(stage->group_btn[3]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(stage->group_btn[1]->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(stage->group_btn[1]->getScale(), designScale());
    // Timed from the tap, one frame ago.
    struct Moment {
        // The pieces change at about 0.4 s, when the strip is still at scale 0, so the swap itself
        // is not seen. The strip returns before 0.52 s and the gate opens later still. The moments
        // lie a little to either side of each change, so that frame rounding can't tip them.
        double at;
        float strip;
        float group1;
        float group3;
        bool locked;
    } moments[] = {{0.38, 0, 1, 0, true},
                   {0.42, 0, 0, 1, true},
                   {0.52, designScale(), 0, 1, true},
                   {0.82, designScale(), 0, 1, false}};
    double now = 1.0 / 60;
    for (const Moment& m : moments) {
        advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_FLOAT_EQ(stage->dish_scroll->getScale(), m.strip);
        EXPECT_EQ(groupScale(1), m.group1);
        EXPECT_EQ(groupScale(3), m.group3);
        EXPECT_EQ(groupScale(2), 0.0f);
        EXPECT_EQ(groupScale(4), 0.0f);
        EXPECT_EQ(stage->touch_locked, m.locked);
    }
}

TEST_F(View1NextTest, TheSelectedGroupButtonDoesNothing) {
    enterStage();
    // Moves to group 2 first, so that the rule is tested on a button the player has chosen and not
    // just on the initial one.
    chooseGroup(2);
    trace.clear();
    tap(groupButtonAt(2).x, groupButtonAt(2).y);
    EXPECT_EQ(effects(), Strings{});
    EXPECT_FALSE(stage->touch_locked);
    EXPECT_EQ(groupScale(2), 1.0f);
}

TEST_F(View1NextTest, NextCannotBePressedBeforeFivePieces) {
    // No piece at all, and one fewer than needed. Each count gets a fresh stage, because landed
    // pieces can't be taken off again within a round.
    for (int pieces : {0, 4}) {
        SCOPED_TRACE(pieces);
        enterStage();
        advance(1.1);
        for (int i = 0; i < pieces; ++i)
            landFrom(i);
        trace.clear();
        tapNext();
        advance(0.5);
        EXPECT_EQ(effects(), Strings{});
        EXPECT_EQ(stage->next_btn->getTag(), 0);
        EXPECT_FALSE(stage->next_btn->isVisible());
        EXPECT_EQ(stage->selected_group, 1);
    }
}

// The big pieces lie at scale 0 under the others, their empty boxes at the plates' middles.
TEST_F(View1NextTest, PlatesOfAFullSkewerAnswerNothingBeforeNextIsPressed) {
    enterStage();
    fillStick();
    trace.clear();
    for (int k = 0; k < 4; ++k)
        tapPlate(k);
    advance(0.5);
    EXPECT_EQ(effects(), Strings{});
    // A choice would write the plate number plus 1, so a value of 0 shows that none of the four
    // taps was taken as one.
    EXPECT_EQ(Meet_int, 0);
    EXPECT_FALSE(stage->touch_locked);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(stage->dish_item[4][k]->getNumberOfRunningActions(), 0u) << k;
}

TEST_F(View1NextTest, FirstPressTurnsThePlatesToGroupFourAndDropsTheGroupButtons) {
    enterStage();
    fillStick();
    EXPECT_TRUE(stage->next_btn->isVisible());
    EXPECT_EQ(stage->next_btn->getNumberOfRunningActions(), 1u) << "pulsing since init";
    trace.clear();
    tapNext();
    EXPECT_EQ(effects(), (Strings{"tap button.mp3"}));
    EXPECT_EQ(stage->next_btn->getTag(), 10);
    EXPECT_EQ(stage->selected_group, 4);
    EXPECT_TRUE(stage->touch_locked);
    // Timed from the tap, one frame ago: button j leaves at 0.2 j s and is down 300 in 0.3 s.
    const auto buttonY = [](int j, double t) {
        // The clamp holds a button still before its start and after its arrival. For button 2 at
        // 0.5 s the share is (0.5 - 0.4) / 0.3 = 1/3, which gives y = 50 - 100 = -50. At the end
        // it is 50 - 300 = -250.
        const double moved = std::clamp((t - 0.2 * j) / 0.3, 0.0, 1.0);
        return float(50 - 300 * moved);
    };
    double now = 1.0 / 60;
    // 0.39 and 0.41 enclose the moment at 0.4 s when next is hidden and the plates turn. Button 3
    // starts at 0.6 s and arrives at 0.9 s, so the last sample is at 0.91.
    for (double at : {0.19, 0.3, 0.39, 0.41, 0.5, 0.6, 0.7, 0.8, 0.91}) {
        advance(at - now);
        now = at;
        SCOPED_TRACE(at);
        // A button covers 300 points in 0.3 s, which is about 16.7 points in a frame of 1/60 s.
        // The tolerance of 17 allows for just that.
        for (int j = 1; j <= 3; ++j) {
            // Within one frame's way.
            EXPECT_NEAR(stage->group_btn[j]->getPositionY(), buttonY(j, at), 17.0f) << j;
            EXPECT_EQ(stage->group_btn[j]->getPositionX(), groupButtonAt(j).x);
        }
        EXPECT_EQ(stage->next_btn->isVisible(), at < 0.4) << "squeezed, then hidden";
        EXPECT_EQ(groupScale(4), at < 0.4 ? 0.0f : 1.0f);
        EXPECT_EQ(groupScale(1), at < 0.4 ? 1.0f : 0.0f);
    }
    for (int j = 1; j <= 3; ++j)
        EXPECT_EQ(stage->group_btn[j]->getPositionY(), -250.0f);
    EXPECT_FALSE(stage->touch_locked) << "open again 0.8 s after the press";
    EXPECT_EQ(stage->next_btn->getNumberOfRunningActions(), 0u) << "the pulse has stopped";
}

TEST_F(View1NextTest, NextComesBackOnlyWithTheMeatChoice) {
    reachMeatChoice();
    trace.clear();
    // These taps go to the places where the buttons used to be. The group buttons are now at y =
    // -250 and next is invisible, so silence is the expected answer.
    tapNext();
    for (int j = 1; j <= 3; ++j)
        tap(groupButtonAt(j).x, groupButtonAt(j).y);
    advance(0.5);
    EXPECT_EQ(effects(), Strings{}) << "next is hidden and the group buttons are gone";
    EXPECT_FALSE(stage->next_btn->isVisible());
    EXPECT_EQ(stage->selected_group, 4);

    tapPlate(2);
    EXPECT_EQ(effects(), (Strings{"choose.mp3"}));
    // Plates count from 0 and the stored choice from 1: plate 2 gives 3.
    EXPECT_EQ(Meet_int, 3);
    EXPECT_TRUE(stage->next_btn->isVisible());
    EXPECT_TRUE(stage->touch_locked);
    EXPECT_EQ(stage->stick_count, 5) << "a choice is not a pick";
    // Picked pieces are tagged 1000 plus their number. With five on the stick, a tap wrongly taken
    // as a pick would create tag 1006.
    EXPECT_EQ(stage->getChildByTag(1006), nullptr);
}

TEST_F(View1NextTest, TheChosenMeatJumpsAndSquashes) {
    reachMeatChoice();
    engine::Sprite* meat = stage->dish_item[4][1];
    tapPlate(1);
    // The tap itself took one frame, so the animation is a frame ahead of the sums here. The
    // tolerance of 0.02 on the scales absorbs that. Width is squeezed first, height after it.
    advance(0.1);
    EXPECT_NEAR(meat->getScaleX(), 0.9f * designFactorX(), 0.02f);
    EXPECT_GT(meat->getPositionY(), 103.0f) << "in the air";
    advance(0.1);
    EXPECT_NEAR(meat->getScaleY(), 0.9f * designFactorY(), 0.02f);
    // Together with the tap's frame this makes 0.1 + 0.1 + 1/30 + 1/60 = 0.25 s, the middle of a
    // jump of 0.5 s. The next step subtracts the same 1/30 to land on the end.
    advance(1.0 / 30);
    EXPECT_NEAR(meat->getPositionY(), 103.0f + 50.0f, 0.5f) << "at the top of its one jump";
    advance(0.3 - 1.0 / 30);
    EXPECT_EQ(meat->getPosition(), engine::Vec2(138, 103)) << "back where it stood";
    EXPECT_FLOAT_EQ(meat->getScale(), designScale());
    EXPECT_TRUE(stage->touch_locked);
    advance(0.5);
    EXPECT_FALSE(stage->touch_locked) << "open again 1.0 s after the choice";
}

TEST_F(View1NextTest, ALaterChoiceOverwritesTheMeat) {
    reachMeatChoice();
    tapPlate(0);
    // The choice keeps the gate closed for 1.0 s. A swipe or tap before that would be ignored, and
    // the first meat would stay.
    advance(1.1);
    swipeStrip(-580);
    tapPlate(7);
    EXPECT_EQ(Meet_int, 8);
}

TEST_F(View1NextTest, SecondPressLeavesWithTheMeatSet) {
    reachMeatChoice();
    tapPlate(3);
    advance(1.1);
    swipeStrip(-580);
    trace.clear();
    tapNext();
    EXPECT_EQ(effects(), (Strings{"tap button.mp3"}));
    EXPECT_EQ(stage->dish_scroll->getScale(), 0.0f);
    EXPECT_EQ(stage->dish_scroll->getContentOffset(), engine::Vec2(0, 0));
    EXPECT_TRUE(stage->touch_locked);
    // With the frame of the press this is about 0.47 s, just short of the request at 0.5 s. The
    // tap on plate 0 adds one more frame and still falls before it. Had that tap counted, the meat
    // would be 1 instead of 4.
    advance(0.45);
    EXPECT_EQ(sceneRequests(), Strings{});
    tapPlate(0);
    EXPECT_EQ(Meet_int, 4) << "the gate stays closed until the stage is left";
    advance(0.05);
    EXPECT_EQ(sceneRequests(), (Strings{kLeaveRequest}));
    EXPECT_EQ(Meet_int, 4);
    // Outlasts the fade of 1.0 s named in the request. Exactly one scene may start running, so a
    // doubled request would show here.
    advance(1.1);
    EXPECT_EQ(trace.ofType("scene_running").size(), 1u);
}

} // namespace
