// Seasoning a side with real touches: picking a shaker up, letting it go before the meat, the
// pour as soon as the finger's square reaches the circle, the sprinkle, cooking once both are
// used in either order, the hand's hints in their fixed order, and the move's debug line.
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/stages/view_2.h"
#include "tests/game/stages/view2_fixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST_F(View2Test, AShakerLetGoBeforeTheCircleGlidesHomeAndStaysAvailable) {
    enterStage();
    const engine::Vec2 home = shakerAt(2);
    touchDown(home.x, home.y);
    step();
    EXPECT_EQ(effects(), (Strings{"BBQskewer.mp3", "choose.mp3"}));
    EXPECT_EQ(stage->selected_shaker, 2);
    EXPECT_TRUE(stage->touch_locked);
    EXPECT_TRUE(stage->circle_hint->isVisible());
    touchMove(500, 400);
    step();
    EXPECT_EQ(stage->shakers[2]->getPosition(), engine::Vec2(500, 400));
    touchUp(500, 400);
    step();
    EXPECT_FALSE(stage->circle_hint->isVisible());
    EXPECT_EQ(stage->selected_shaker, 0);
    advance(0.3);
    EXPECT_EQ(stage->shakers[2]->getPosition(), home);
    EXPECT_EQ(stage->shakers[2]->getOpacity(), 255);
    EXPECT_TRUE(stage->touch_locked);
    advance(0.2);
    EXPECT_FALSE(stage->touch_locked);
    // Taken again at once.
    pour(2);
    EXPECT_EQ(stage->shakers[2]->getOpacity(), 254);
}

TEST_F(View2Test, AShakerReachingTheCirclePoursAndGoesHomeUsed) {
    enterStage();
    pour(1);
    engine::Sprite* shaker = stage->shakers[1];
    EXPECT_EQ(shaker->getOpacity(), 254);
    EXPECT_EQ(stage->used_shaker, 1);
    EXPECT_EQ(stage->selected_shaker, 0);
    EXPECT_FALSE(stage->circle_hint->isVisible());
    // Up over the meat and tipped, held, down and upright, home: 2.9 s in all.
    struct Moment {
        double at;
        engine::Vec2 position;
        float rotation;
    } moments[] = {{0.35, {460, 670}, -100},
                   {2.25, {460, 670}, -100},
                   {2.6, {416, 562}, 0},
                   {3.0, {417, 260}, 0}};
    // Timed from the pour, one frame ago; within a frame's travel.
    double now = 1.0 / 60;
    for (const Moment& m : moments) {
        advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_NEAR(shaker->getPositionX(), m.position.x, 0.5);
        EXPECT_NEAR(shaker->getPositionY(), m.position.y, 0.5 + 302.0 / 18);
        EXPECT_NEAR(shaker->getRotation(), m.rotation, 0.01);
    }
    // A used shaker cannot be taken again on this side, the gate open or not.
    waitForTouch();
    trace.clear();
    tap(shakerAt(1).x, shakerAt(1).y);
    EXPECT_EQ(effects(), Strings{});
    EXPECT_FALSE(stage->touch_locked);
}

TEST_F(View2Test, AShakerLandsAsSoonAsTheFingersSquareTouchesTheCircleMidMove) {
    enterStage();
    touchDown(shakerAt(1).x, shakerAt(1).y);
    step();
    // The square's origin is the finger: it reaches 10 points up and to the right.
    const engine::Rect circle = stage->circle_hint->getBoundingBox();
    touchMove(circle.minX() - 11, circle.minY() - 11);
    EXPECT_EQ(stage->selected_shaker, 1) << "still a point short";
    touchMove(circle.minX() - 9, circle.minY() - 9);
    EXPECT_EQ(stage->selected_shaker, 0) << "landed without a release";
    EXPECT_EQ(stage->used_shaker, 1);
    EXPECT_EQ(stage->shakers[1]->getOpacity(), 254);
    EXPECT_FALSE(stage->circle_hint->isVisible());
    touchMove(100, 100);
    touchUp(100, 100);
    advance(0.3);
    // Neither the finger nor the release take it back: it pours over the meat.
    EXPECT_NEAR(stage->shakers[1]->getPositionX(), 460, 1e-3);
    EXPECT_NEAR(stage->shakers[1]->getPositionY(), 670, 1e-3);
}

TEST_F(View2Test, EveryMoveWritesTheDebugLine) {
    enterStage();
    touchDown(320, 900);
    touchMove(320.4f, 568.6f);
    touchUp(320, 568);
    touchDown(shakerAt(2).x, shakerAt(2).y);
    touchMove(33, 444);
    EXPECT_EQ(logLines(), (Strings{"x=320,y=569", "x= 33,y=444"}));
}

TEST_F(View2Test, ThePourSprinklesAfterPointFourSecondsAndTheGateOpensAfterThree) {
    enterStage();
    trace.clear();
    pour(2);
    EXPECT_TRUE(stage->touch_locked);
    advance(0.36);
    EXPECT_EQ(effects(), Strings{"choose.mp3"});
    EXPECT_FALSE(stage->redsugar_fx->isActive());
    advance(0.04);
    EXPECT_EQ(effects(), (Strings{"choose.mp3", "add sugar.mp3"}));
    EXPECT_TRUE(stage->redsugar_fx->isActive());
    EXPECT_FALSE(stage->pepper_fx->isActive());
    advance(2.5);
    EXPECT_TRUE(stage->touch_locked);
    advance(0.1);
    EXPECT_FALSE(stage->touch_locked);
    EXPECT_FALSE(stage->isScheduled("process_Chack"));
}

// Whatever the order the player takes them in, the hand points first from the pepper shaker
// and then from the red sugar shaker, and the side cooks once both are used.
TEST_F(View2Test, EitherShakerFirstCooksTheSideAndTheHintsKeepTheirOrder) {
    for (int first : {1, 2}) {
        SCOPED_TRACE(first);
        enterStage();
        advance(1.3);
        EXPECT_EQ(stage->hand_hint->getPosition(), engine::Vec2(457, 215));
        pour(first);
        EXPECT_FALSE(stage->hand_hint->isVisible());
        // The next hint 2.2 s after the sprinkle, itself 0.4 s after the pour.
        advance(2.55);
        EXPECT_FALSE(stage->hand_hint->isVisible());
        advance(0.05);
        EXPECT_TRUE(stage->hand_hint->isVisible());
        EXPECT_EQ(stage->hint_step, 2);
        EXPECT_EQ(stage->hand_hint->getPosition(), engine::Vec2(595, 248));
        waitForTouch();
        trace.clear();
        pour(3 - first);
        EXPECT_FALSE(stage->isScheduled("process_Chack"));
        advance(0.4);
        EXPECT_EQ(effects(), (Strings{"choose.mp3", "add sugar.mp3"}));
        EXPECT_TRUE(stage->isScheduled("process_Chack"));
        EXPECT_TRUE(stage->touch_locked);
        EXPECT_EQ(stage->hint_step, 2) << "no hint while cooking";
        EXPECT_EQ(stage->stick_sprite->getOpacity(), 253);
    }
}

TEST_F(View2Test, TheBarAndTheSmileyAppearTwoSecondsAfterCookingStarts) {
    enterStage();
    seasonSide();
    advance(0.4);
    ASSERT_TRUE(stage->isScheduled("process_Chack"));
    advance(1.95);
    EXPECT_FALSE(stage->progress_frame->isVisible());
    EXPECT_FALSE(stage->smiley->isVisible());
    advance(0.1);
    EXPECT_TRUE(stage->progress_frame->isVisible());
    EXPECT_TRUE(stage->smiley->isVisible());
}

// Once a shaker is in hand the gate is closed, so the other cannot be taken by another finger.
TEST_F(View2Test, OnlyOneShakerIsTakenAtATime) {
    enterStage();
    touchDown(shakerAt(1).x, shakerAt(1).y);
    step();
    trace.clear();
    touchDown(shakerAt(2).x, shakerAt(2).y, 1);
    step();
    EXPECT_EQ(effects(), Strings{});
    EXPECT_EQ(stage->selected_shaker, 1);
}

} // namespace
