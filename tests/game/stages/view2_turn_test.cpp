// Turning the skewer over at half-way: the stick and the meat mirror their own pictures while
// the pieces keep their places unmirrored and go back to raw, the shakers are available again
// and the hand's script goes on to the second side.
#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressTimer.h"
#include "game/stages/view_2.h"
#include "tests/game/stages/view2_fixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Starts each test with the first side already cooked to half-way, so the next tap on the stick is
// the one that turns the skewer. The tests follow that tap from its immediate effects, through the
// timed unlock and hint, to a second round of cooking whose tap serves instead. The base SetUp has
// to run first, since the steps after it drive the stage.
class View2TurnTest : public View2Test {
  protected:
    void SetUp() override {
        View2Test::SetUp();
        enterAndWaitForHint();
        cookToHalf();
    }
};

TEST_F(View2TurnTest, OnlyTheStickAndTheMeatAreMirrored) {
    std::vector<engine::Vec2> places;
    for (int slot = 1; slot <= 5; ++slot)
        places.push_back(stage->stick_items[slot][1]->getPosition());
    const engine::Rect stickBox = stage->stick_sprite->getBoundingBox();
    trace.clear();
    tap(stickAt().x, stickAt().y);
    step();
    EXPECT_EQ(effects(), Strings{"ingredients_fly_in.mp3"});
    EXPECT_TRUE(stage->stick_sprite->isFlippedX());
    // An unchanged box shows that the stick is mirrored in place: the flip moves neither its
    // position nor its extent.
    EXPECT_EQ(stage->stick_sprite->getBoundingBox(), stickBox);
    for (int c = 1; c <= 4; ++c)
        EXPECT_TRUE(stage->meat_states[c]->isFlippedX()) << c;
    for (int slot = 1; slot <= 5; ++slot)
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE(std::to_string(slot) + "/" + std::to_string(c));
            const engine::Sprite* piece = stage->stick_items[slot][c];
            // Both ways to mirror a piece are ruled out, the flip flag here and a negative scale
            // below.
            EXPECT_FALSE(piece->isFlippedX());
            EXPECT_EQ(piece->getPosition(), places[size_t(slot - 1)]);
            EXPECT_EQ(piece->getScaleX(), 1.0f);
        }
}

TEST_F(View2TurnTest, TheSecondSideStartsRawWithBothShakersAvailable) {
    tap(stickAt().x, stickAt().y);
    // The checks from here to step() run straight after the tap, so the tap itself must lock,
    // reset and go back to raw.
    EXPECT_TRUE(stage->touch_locked);
    EXPECT_EQ(stage->stick_sprite->getOpacity(), 253);
    EXPECT_EQ(stage->shakers[1]->getOpacity(), 255);
    EXPECT_EQ(stage->shakers[2]->getOpacity(), 255);
    EXPECT_EQ(percent(), 0.0f);
    EXPECT_FALSE(stage->isScheduled("process_Chack"));
    EXPECT_FALSE(stage->hand_hint->isVisible());
    EXPECT_EQ(stage->hand_hint->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(stage->smiley->getPosition(), engine::Vec2(185, 715));
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(stage->meat_states[c]->getOpacity(), c == 1 ? 255 : 0);
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_EQ(stage->stick_items[slot][c]->getOpacity(), c == 1 ? 255 : 0) << slot;
    }
    step();
    EXPECT_FALSE(stage->progress_frame->isVisible());
    EXPECT_FALSE(stage->smiley->isVisible());
    advance(0.5);
    EXPECT_FALSE(stage->touch_locked);
    // Hint step 3 at the pepper shaker, 0.8 s after the turn.
    EXPECT_FALSE(stage->hand_hint->isVisible());
    advance(0.3);
    EXPECT_TRUE(stage->hand_hint->isVisible());
    // The counter is already one past the hint on show: hint 3 is visible while it reads 4.
    EXPECT_EQ(stage->hint_step, 4);
    EXPECT_EQ(stage->hand_hint->getPosition(), engine::Vec2(457, 215));
}

// The second side's half-way makes the skewer servable rather than turnable.
TEST_F(View2TurnTest, TheSecondSideIsServedNotTurned) {
    tapStick();
    // Outlasts the touch lock, which the test above finds still set at the tap and lifted after
    // 0.5 s.
    advance(0.5);
    cookToHalf(2);
    EXPECT_EQ(stage->stick_sprite->getOpacity(), 254);
    EXPECT_EQ(stage->hint_step, 6);
    trace.clear();
    tap(stickAt().x, stickAt().y);
    EXPECT_EQ(effects(), Strings{"all star .mp3"});
    EXPECT_TRUE(stage->next_btn->isVisible());
    EXPECT_FALSE(stage->restart_btn->isVisible());
    EXPECT_TRUE(stage->meat_states[1]->isFlippedX()) << "still the turned side";
    // Well beyond the 0.8 s that the hint took after the turn, so a hint still scheduled would
    // have shown by now.
    advance(2.0);
    EXPECT_EQ(stage->hint_step, 6);
    EXPECT_FALSE(stage->hand_hint->isVisible());
}

} // namespace
