// The pointing hand's script through a whole play of both sides with real touches: the seven
// steps in their fixed order whichever shaker is used first, where each places the hand, the
// path it then repeats, the skewer made turnable and then servable, and the last step that
// does nothing.
#include "engine/scene/Sprite.h"
#include "game/stages/view_2.h"
#include "tests/game/stages/view2_fixture.h"

#include <functional>
#include <string>

namespace {

class View2HintTest : public View2Test {
  protected:
    // Steps frames until the script has reached `step`; false when it does not within 25 s.
    bool untilStep(int step) {
        return stepUntil([&] { return stage->hint_step == step; }, 25) >= 0;
    }
    void waitForGate() {
        ASSERT_GE(stepUntil([&] { return !stage->touch_locked; }, 5), 0);
    }
};

TEST_F(View2HintTest, TheScriptWalksItsStepsInAFixedOrder) {
    const struct Step {
        // What the player does before the step comes.
        const char* play;
        std::function<void()> act;
        engine::Vec2 from, to;
        int stick;
    } steps[] = {
        {"enter", [] {}, {457, 215}, {374, 544}, 253},
        {"pepper first", [&] { pour(1); }, {595, 248}, {374, 544}, 253},
        {"red sugar, cook to half-way",
         [&] {
             waitForGate();
             pour(2);
         },
         {367, 427},
         {363, 512},
         255},
        {"turn", [&] { tap(stickAt().x, stickAt().y); }, {457, 215}, {374, 544}, 253},
        {"red sugar first", [&] { pour(2); }, {595, 248}, {374, 544}, 253},
        {"pepper, cook to half-way",
         [&] {
             waitForGate();
             pour(1);
         },
         {367, 427},
         {363, 512},
         254},
    };
    enterStage();
    int expected = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.play);
        step.act();
        ASSERT_TRUE(untilStep(++expected));
        EXPECT_TRUE(stage->hand_hint->isVisible());
        EXPECT_EQ(stage->hand_hint->getPosition(), step.from);
        EXPECT_EQ(stage->stick_sprite->getOpacity(), step.stick);
        // A second where it stands, then a second's move to the other end of its path.
        advance(1.0 - 1.0 / 60);
        EXPECT_EQ(stage->hand_hint->getPosition(), step.from);
        advance(1.0);
        EXPECT_NEAR(stage->hand_hint->getPositionX(), step.to.x, 3);
        EXPECT_NEAR(stage->hand_hint->getPositionY(), step.to.y, 6);
    }
    tap(stickAt().x, stickAt().y);
    ASSERT_TRUE(stage->next_btn->isVisible()) << "served";
    stage->hand_animation();
    EXPECT_EQ(stage->hint_step, 6) << "the last step does nothing";
    EXPECT_FALSE(stage->hand_hint->isVisible());
    EXPECT_EQ(stage->hand_hint->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(stage->stick_sprite->getOpacity(), 254);
}

} // namespace
