// The stage kit: placing at design points in both scale forms, the box test's scale-0 rule,
// the squeeze, pulse and jelly, the landing square and the glide back, the next button's press
// and the delayed next_View, all against a screen size whose two factors differ.
#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/base/ScreenFactory.h"
#include "game/kit/BoxTest.h"
#include "game/kit/ButtonEffects.h"
#include "game/kit/DragAndDrop.h"
#include "game/kit/NextButton.h"
#include "game/kit/Placement.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Vec2;

// A stage stand-in that counts its leavings.
class CountingStage : public engine::Layer, public ScreenFactory<CountingStage> {
  public:
    using ScreenFactory<CountingStage>::create;
    bool init() override { return engine::Layer::init(); }
    // scheduleNextView() ends up calling this, so the counter shows both whether and how often a
    // stage was left.
    void next_View() { ++leavings; }
    int leavings = 0;
};

class StageKitTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Against the 640 x 1136 design this gives 1.125 across and about 1.1268 down. The gap is
        // wider than the 1e-4 tolerance used below, so mixing up the two factors makes a test
        // fail.
        screenSize = engine::Size(720, 1280);
        scene = runEmptyScene();
        stage = CountingStage::create();
        // In the running scene, the stage's actions and timers move on with advance().
        scene->addChild(stage);
    }
    engine::Scene* scene = nullptr;
    CountingStage* stage = nullptr;
};

TEST_F(StageKitTest, PicturesStandAtDesignPointsInTheirScaleForm) {
    engine::Sprite* uniform = addPicture(stage, "next_btn.png", 585, 1080);
    engine::Sprite* pair = addPicture(stage, "next_btn.png", 320, 568, ScaleForm::Pair, 7);
    EXPECT_EQ(uniform->getPosition(), designPoint(585, 1080));
    EXPECT_FLOAT_EQ(uniform->getScaleX(), designScale());
    EXPECT_FLOAT_EQ(uniform->getScaleY(), designScale());
    // The pair form scales each axis by its own factor, while the uniform form above uses
    // designScale() for both.
    EXPECT_FLOAT_EQ(pair->getScaleX(), 720.0f / 640);
    EXPECT_FLOAT_EQ(pair->getScaleY(), 1280.0f / 1136);
    EXPECT_EQ(pair->getLocalZOrder(), 7);
    // A local picture takes its position as given and keeps scale 1, even under a scaled parent.
    engine::Sprite* local = addLocalPicture(pair, "next_btn.png", {138, 103});
    EXPECT_EQ(local->getPosition(), Vec2(138, 103));
    EXPECT_FLOAT_EQ(local->getScaleX(), 1.0f);
    EXPECT_EQ(local->getParent(), pair);
}

TEST_F(StageKitTest, AScaleZeroPictureHoldsNoPointNotEvenItsCorner) {
    engine::Sprite* picture = addLocalPicture(stage, "next_btn.png", {100, 100});
    EXPECT_TRUE(boxContains(picture, {100, 100}));
    picture->setScale(0);
    EXPECT_FALSE(boxContains(picture, {100, 100}));
    // At scale 0 the box shrinks to a single point but still has an origin. A rectangle test that
    // counts its edges would accept that point, so scale 0 needs a rule of its own.
    EXPECT_FALSE(boxContains(picture, picture->getBoundingBox().origin));
}

TEST_F(StageKitTest, TheLandingSquareIsTenDesignUnitsAtTheFinger) {
    engine::Sprite* target = addLocalPicture(stage, "next_btn.png", {300, 300});
    const engine::Rect box = target->getBoundingBox();
    const float side = designX(kLandingSide);
    struct Case {
        const char* what;
        Vec2 finger;
        bool lands;
    } cases[] = {
        {"inside the box", {box.midX(), box.midY()}, true},
        {"square reaches in from the left", {box.minX() - side / 2, box.midY()}, true},
        {"square reaches in from below", {box.midX(), box.minY() - side / 2}, true},
        {"square short of the left edge", {box.minX() - 2 * side, box.midY()}, false},
        {"finger just right of the box", {box.maxX() + 1, box.midY()}, false},
        {"finger just above the box", {box.midX(), box.maxY() + 1}, false},
    };
    // The square has its lower left corner at the finger and reaches right and up. Half a side to
    // the left or below therefore still touches the box, while one unit beyond the right or top
    // edge already misses.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(landsOn(c.finger, target), c.lands);
    }
}

TEST_F(StageKitTest, ADroppedPictureFollowsTheFingerThenGlidesBackInAThirdOfASecond) {
    engine::Sprite* piece = addLocalPicture(stage, "next_btn.png", {100, 100});
    followFinger(piece, {400, 500});
    EXPECT_EQ(piece->getPosition(), Vec2(400, 500));
    piece->runAction(glideBack({100, 100}));
    advance(0.25);
    EXPECT_NE(piece->getPosition(), Vec2(100, 100));
    // 0.35 s in all, just past a third of a second, whereas at 0.25 s the piece was still on its
    // way.
    advance(0.1);
    EXPECT_EQ(piece->getPosition(), Vec2(100, 100));
}

TEST_F(StageKitTest, TheSqueezeDipsEachFormToNineTenthsAndBack) {
    engine::Sprite* pair = addPicture(stage, "next_btn.png", 100, 100, ScaleForm::Pair);
    engine::Sprite* uniform = addPicture(stage, "next_btn.png", 300, 100);
    pair->runAction(squeeze());
    uniform->runAction(squeeze(ScaleForm::Uniform));
    // The lowest point comes at 0.2 s and the return takes as long again, so the 0.45 s reached
    // below lies past the end.
    advance(0.2);
    EXPECT_NEAR(pair->getScaleX(), 0.9f * designFactorX(), 1e-4);
    EXPECT_NEAR(pair->getScaleY(), 0.9f * designFactorY(), 1e-4);
    EXPECT_NEAR(uniform->getScaleX(), 0.9f * designScale(), 1e-4);
    EXPECT_NEAR(uniform->getScaleY(), 0.9f * designScale(), 1e-4);
    advance(0.25);
    EXPECT_FLOAT_EQ(pair->getScaleX(), designFactorX());
    EXPECT_FLOAT_EQ(pair->getScaleY(), designFactorY());
    EXPECT_FLOAT_EQ(uniform->getScaleX(), designScale());
    EXPECT_EQ(pair->getNumberOfRunningActions(), 0);
}

TEST_F(StageKitTest, ThePulseRepeatsTheSqueezeUntilTheButtonIsStilled) {
    engine::Sprite* button = addPicture(stage, "next_btn.png", 100, 100);
    button->runAction(pulse(ScaleForm::Uniform, 0.3f));
    // Each half takes 0.3 s, so this is five full rounds of 0.6 s and then one way down, which
    // ends at the lowest point of the sixth.
    advance(0.6 * 5 + 0.3);
    EXPECT_NEAR(button->getScaleX(), 0.9f * designScale(), 1e-4);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1);
    // Called in mid-dip, it must both end the endless action and restore the resting scale, or the
    // button would stay small.
    stillButton(button);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(button->getScaleX(), designScale());
}

TEST_F(StageKitTest, TheJellyGoesWideThenTallThenBack) {
    engine::Sprite* button = addPicture(stage, "next_btn.png", 100, 100);
    button->runAction(jelly());
    // At 0.1 s the width is at nine tenths with the height full, and at 0.2 s the two have changed
    // places.
    advance(0.1);
    EXPECT_NEAR(button->getScaleX(), 0.9f * designFactorX(), 1e-4);
    EXPECT_NEAR(button->getScaleY(), designFactorY(), 1e-4);
    advance(0.1);
    EXPECT_NEAR(button->getScaleX(), designFactorX(), 1e-4);
    EXPECT_NEAR(button->getScaleY(), 0.9f * designFactorY(), 1e-4);
    advance(0.15);
    // The dips are measured from the two separate factors, but the button comes to rest at
    // designScale() on both axes.
    EXPECT_FLOAT_EQ(button->getScaleX(), designScale());
    EXPECT_FLOAT_EQ(button->getScaleY(), designScale());
}

TEST_F(StageKitTest, TheNextButtonWaitsHiddenAndPulsingAndIsHitOnlyWhenShown) {
    engine::Sprite* next = addNextButton(stage);
    EXPECT_EQ(next->getPosition(), designPoint(585, 1080));
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(next->getTag(), 0);
    // The one running action is the pulse, which goes on while the button is hidden.
    EXPECT_EQ(next->getNumberOfRunningActions(), 1);
    const Vec2 onIt = next->getPosition();
    // The point lies on the button, so the miss is due to its being hidden. The last check moves
    // the point away to test the position itself.
    EXPECT_FALSE(nextButtonHit(next, onIt));
    next->setVisible(true);
    EXPECT_TRUE(nextButtonHit(next, onIt));
    EXPECT_FALSE(nextButtonHit(next, {onIt.x - 200, onIt.y}));
}

TEST_F(StageKitTest, APressSqueezesTheNextButtonOnceAndHidesIt) {
    engine::Sprite* next = addNextButton(stage);
    next->setVisible(true);
    // Lets the pulse shrink the button a little, so the scale check after the press shows that it
    // was reset.
    advance(0.1);
    pressNextButton(next);
    // No frame has run since the press, so the resting scale was set at once and the squeeze
    // starts from there.
    EXPECT_FLOAT_EQ(next->getScaleX(), designScale());
    advance(0.2);
    EXPECT_NEAR(next->getScaleX(), 0.9f * designFactorX(), 1e-4);
    EXPECT_TRUE(next->isVisible());
    // 0.45 s after the press the squeeze is over. The button stays visible until then, and the
    // pulse does not start again.
    advance(0.25);
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(next->getNumberOfRunningActions(), 0);
}

TEST_F(StageKitTest, NextViewRunsOnceHalfASecondAfterTheFirstRequest) {
    scheduleNextView(stage);
    advance(0.3);
    // Dropped, because the first request is still pending. Had it replaced that one, the run would
    // come at 0.8 s and not by the 0.55 s reached below.
    scheduleNextView(stage);
    advance(0.15);
    EXPECT_EQ(stage->leavings, 0);
    advance(0.1);
    EXPECT_EQ(stage->leavings, 1);
    // Runs on to 1.55 s, far enough to expose a second run from the later request.
    advance(1.0);
    EXPECT_EQ(stage->leavings, 1);
}

} // namespace
