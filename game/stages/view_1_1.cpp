// view_1_1: the seasoning stage's scene, the ingredient feed, dragging and pouring, the
// particle and sound steps, the rubbing, the closing sequence and the way out.
#include "game/stages/view_1_1.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/base/PictureName.h"
#include "game/base/PlayStates.h"
#include "game/base/SceneChange.h"
#include "game/base/ScreenPictures.h"
#include "game/base/SoundEffect.h"
#include "game/kit/BoxTest.h"
#include "game/kit/ButtonEffects.h"
#include "game/kit/DragAndDrop.h"
#include "game/kit/NextButton.h"
#include "game/kit/Placement.h"
#include "game/kit/Sounds.h"
#include "game/stages/StageSettingPanel.h"
#include "game/stages/view_2.h"

#include <algorithm>

namespace {

constexpr int kIngredientCount = 5;
constexpr int kRubbingFinished = 6;
constexpr int kRubbing = 100;
constexpr int kClosingStep = 6;

constexpr engine::Vec2 kWaitingSpot = {565, 395};
constexpr engine::Vec2 kReturnSpot = {416, 562};
constexpr float kExitX = 1200;
constexpr engine::Vec2 kCoverStart = {1500, 585};

// Where each ingredient (1 to 5) pours and how far it tips.
constexpr engine::Vec2 kPourSpot[kIngredientCount + 1] = {{},         {416, 562}, {370, 550},
                                                          {370, 550}, {370, 550}, {370, 550}};
constexpr float kPourTilt[kIngredientCount + 1] = {0, -100, -100, -30, -100, -100};

constexpr float kFirstArrival = 2.0f;
constexpr float kSlideIn = 0.5f;
constexpr float kAfterRelease = 0.5f;
constexpr float kAfterLanding = 3.0f;
constexpr float kTip = 0.3f;
constexpr float kPouring = 2.0f;
constexpr float kStepDelay = 0.4f;
constexpr float kClosingDelay = 7.0f;
constexpr float kLayerFadeIn = 1.0f;
// The stream grows down from the bottle's tip and goes; the garlic empties from the jar.
constexpr float kStreamWait = 0.5f;
constexpr float kStreamGrow = 0.5f;
constexpr float kStreamHold = 1.0f;
constexpr float kContentWait = 0.3f;
constexpr float kContentEmptying = 1.0f;
constexpr int kRubOpacityStep = 3;

constexpr float kCirclePulseStep = 0.5f;
constexpr float kHandStroke = 1.0f;
constexpr float kStreamFrame = 0.3f;

bool isIngredient(int item) {
    return item >= 1 && item <= kIngredientCount;
}

constexpr const char* kGrillingStage = "view_2";
engine::Scene* grillingStageScene() {
    return view_2::createScene();
}

} // namespace

bool view_1_1::init() {
    if (!engine::Layer::init()) return false;
    touch_listener = registerTouches(this);
    bg_sprite = addPicture(this, "view_1_bg.png", 320, 568);
    next_btn = addNextButton(this);
    setting_panel = addSettingPanel(this);
    addBowl();
    addIngredients();
    addHints();
    SCHEDULE_ONCE(first_Effect, kFirstArrival);
    addParticles();
    cover_sprite = addPicture(this, "plastic.png", kCoverStart.x, kCoverStart.y);
    // The grilling stage's pictures, of the skewer and the meat chosen, decode meanwhile.
    preloadScreen(kGrillingStage);
    return true;
}

// The board, the bowl's back, the two pieces, the stream, the colour layers and the bowl's
// front, in drawing order.
void view_1_1::addBowl() {
    wood_sprite = addPicture(this, "view_1_wood.png", 256, 296);
    bowl_back = addPicture(this, "view_1_bowl_b.png", 254, 358);
    piece_seasoned =
        addPicture(this, pictureName("view_1_dish_item_4_%d_2.png", Meet_int), 254, 358);
    piece_seasoned->setOpacity(0);
    piece_plain = addPicture(this, pictureName("view_1_dish_item_4_%d_1.png", Meet_int), 254, 358);
    stream_sprite = addPicture(this, "shup_1.png", 282, 541);
    stream_sprite->setScale(designFactorX(), 0);
    stream_sprite->setAnchorPoint({0.5f, 1.0f});
    stream_sprite->runAction(engine::RepeatForever::create(engine::Animate::create(
        engine::Animation::create({"shup_2.png", "shup_1.png"}, kStreamFrame))));
    for (int layer : {2, 3}) {
        bowl_item[layer] = addPicture(this, pictureName("bowl_item_%d.png", layer), 254, 358);
        bowl_item[layer]->setOpacity(0);
    }
    bowl_front = addPicture(this, "view_1_bowl_f.png", 254, 358);
}

void view_1_1::addIngredients() {
    for (int i = 1; i <= kIngredientCount; ++i)
        item_use[i] = addPicture(this, pictureName("item_use_%d.png", i), 1000, 395);
    item_use_content = addLocalPicture(item_use[3], "item_use_3_1.png", {124, 70});
}

void view_1_1::addHints() {
    hand_hint = addPicture(this, "hand_indigation.png", 300, 310, ScaleForm::Pair, 500);
    hand_hint->setVisible(false);
    circle_hint = addPicture(this, "circle_hint.png", 254, 484, ScaleForm::Uniform, 500);
    circle_hint->setVisible(false);
    circle_hint->runAction(pulse(ScaleForm::Uniform, kCirclePulseStep));
}

void view_1_1::addParticles() {
    complete_fx = addParticlesOnTop(this, "New_Event_Complete.plist", 255, 344);
    redsugar_fx = addParticlesOnTop(this, "redsugar.plist", 273, 539);
    redsugar_fx->setScaleX(-designFactorX());
    salt_fx = addParticlesOnTop(this, "pourSalt.plist", 273, 539);
    pepper_fx = addParticlesOnTop(this, "pepper.plist", 268, 553);
    garlic_fx = addParticlesOnTop(this, "fallgarlic.plist", 268, 500);
}

engine::PlayState view_1_1::playState() const {
    return {playName(), !touch_locked};
}

// Read from where the feed, the rubbing and the closing stand: an ingredient waits once it has
// slid in, and pours until the feed brings the next one.
const char* view_1_1::playName() const {
    if (leaving) return play::kLeaving;
    if (ingredient_count == kRubbingFinished)
        return next_btn->isVisible() ? play::kSeasoned : play::kCovering;
    if (dragged_item == kRubbing) return play::kRubbing;
    if (hand_hint->isVisible()) return play::kReadyToRub;
    if (ingredient_count == 0) return play::kIngredientComing;
    if (isScheduled("first_Effect")) return play::kPouring;
    return item_use[ingredient_count]->getNumberOfRunningActions() == 0 ||
                   isIngredient(dragged_item)
               ? play::kWaitingForIngredient
               : play::kIngredientComing;
}

void view_1_1::touch_On() {
    touch_locked = false;
}

void view_1_1::touch_Off() {
    touch_locked = true;
}

void view_1_1::next_View() {
    changeScreen(kGrillingStage, grillingStageScene);
}

// The feed ------------------------------------------------------------------------------

void view_1_1::first_Effect() {
    // Rubbing finished before the fifth pour: there is nothing more to bring in.
    if (ingredient_count > kIngredientCount) return;
    if (ingredient_count == kIngredientCount) {
        stopAllSoundEffects();
        playSoundEffect(Sound::kSparkle);
        hand_hint->setVisible(true);
        hand_hint->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveTo::create(kHandStroke, designPoint(300, 310)),
                                     engine::MoveTo::create(kHandStroke, designPoint(300, 390)))));
        return;
    }
    ++ingredient_count;
    item_use[ingredient_count]->runAction(
        engine::MoveTo::create(kSlideIn, designPoint(kWaitingSpot)));
    if (ingredient_count > 1) {
        stopAllSoundEffects();
        playSoundEffect(Sound::kSparkle);
        complete_fx->resetSystem();
    }
    playSoundEffect("ingredients_fly_in.mp3");
}

void view_1_1::partical_Reset() {
    playStep(applied_step);
}

// Ingredients 2 to 5 pour grains, and 2 and 3 also tint the bowl; the closing step sparkles
// and shows the next button.
void view_1_1::playStep(int step) {
    if (step == kClosingStep) {
        stopAllSoundEffects();
        playSoundEffect(Sound::kSparkle);
        complete_fx->resetSystem();
        next_btn->setVisible(true);
        return;
    }
    engine::ParticleSystem* const grains[] = {nullptr,   nullptr, pepper_fx,
                                              garlic_fx, salt_fx, redsugar_fx};
    if (step < 2 || step > kIngredientCount) return;
    playSoundEffect("add sugar.mp3");
    if (step <= 3) bowl_item[step]->runAction(engine::FadeTo::create(kLayerFadeIn, 255));
    grains[step]->resetSystem();
}

// Touches -------------------------------------------------------------------------------

void view_1_1::onTouchesBegan(const TouchList& touches, engine::Event*) {
    const auto point = firstTouchPoint(touches, this);
    if (!point) return;
    pickIngredient(*point);
    if (!startRubbing(*point)) touchNextButton(*point);
}

void view_1_1::pickIngredient(engine::Vec2 point) {
    for (int i = 1; i <= kIngredientCount; ++i) {
        if (!boxContains(item_use[i], point) || touch_locked) continue;
        playSoundEffect(Sound::kChoose);
        touch_Off();
        dragged_item = i;
        circle_hint->setVisible(true);
        return;
    }
}

// Rubbing starts from the fifth ingredient's arrival, whatever the gate says, but not from a
// second finger while the first holds an ingredient, which would be left stranded and the
// gate closed for good.
bool view_1_1::startRubbing(engine::Vec2 point) {
    if (!boxContains(piece_plain, point) || ingredient_count != kIngredientCount ||
        isIngredient(dragged_item))
        return false;
    dragged_item = kRubbing;
    hand_hint->stopAllActions();
    hand_hint->setVisible(false);
    return true;
}

void view_1_1::touchNextButton(engine::Vec2 point) {
    if (!nextButtonHit(next_btn, point) || touch_locked) return;
    playSoundEffect(Sound::kTap);
    pressNextButton(next_btn);
    touch_Off();
    scheduleNextView(this);
    leaving = true;
}

void view_1_1::onTouchesMoved(const TouchList& touches, engine::Event*) {
    const auto point = firstTouchPoint(touches, this);
    if (!point) return;
    if (isIngredient(dragged_item)) {
        followFinger(item_use[dragged_item], *point);
        if (landsOn(*point, circle_hint)) landIngredient(*point);
    }
    if (dragged_item == kRubbing) rub();
    logTouchMove(*point);
}

// The ingredient lands as soon as the finger's square touches the circle, still held.
void view_1_1::landIngredient(engine::Vec2 point) {
    const int ingredient = dragged_item;
    // The fifth pour after the rubbing has finished must not take the closing's step away;
    // its own step then plays at once.
    if (closingPending()) {
        playStep(ingredient);
    } else {
        applied_step = ingredient;
        if (ingredient != 1) SCHEDULE_ONCE(partical_Reset, kStepDelay);
    }
    circle_hint->setVisible(false);
    SCHEDULE_ONCE(touch_On, kAfterLanding);
    SCHEDULE_ONCE(first_Effect, kAfterLanding);
    pour(ingredient, point);
    dragged_item = 0;
}

// Tip over at the pouring spot, wait, right again at the return spot, and away to the right
// at the height it landed.
void view_1_1::pour(int ingredient, engine::Vec2 landedAt) {
    item_use[ingredient]->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kTip, designPoint(kPourSpot[ingredient])),
                              engine::RotateTo::create(kTip, kPourTilt[ingredient])),
        engine::DelayTime::create(kPouring),
        engine::Spawn::create(engine::MoveTo::create(kTip, designPoint(kReturnSpot)),
                              engine::RotateTo::create(kTip, 0)),
        engine::MoveTo::create(kTip, {designX(kExitX), landedAt.y})));
    if (ingredient == 1)
        stream_sprite->runAction(engine::Sequence::create(
            engine::DelayTime::create(kStreamWait),
            engine::ScaleTo::create(kStreamGrow, designFactorX(), designFactorY()),
            engine::DelayTime::create(kStreamHold), engine::Hide::create()));
    if (ingredient == 3)
        item_use_content->runAction(engine::Sequence::create(
            engine::DelayTime::create(kContentWait), engine::ScaleTo::create(kContentEmptying, 0)));
}

bool view_1_1::closingPending() const {
    return applied_step == kClosingStep && isScheduled("partical_Reset");
}

// One step per move once the previous squash is over.
void view_1_1::rub() {
    if (ingredient_count != kIngredientCount || piece_plain->getNumberOfRunningActions() != 0)
        return;
    if (piece_plain->getOpacity() == 0)
        finishRubbing();
    else
        rubStep();
}

void view_1_1::rubStep() {
    playSoundEffect("decoration_sprinkle.mp3");
    struct Change {
        engine::Sprite* node;
        int by;
    } changes[] = {{piece_plain, -kRubOpacityStep},
                   {piece_seasoned, kRubOpacityStep},
                   {bowl_item[2], -kRubOpacityStep},
                   {bowl_item[3], -kRubOpacityStep}};
    for (const Change& change : changes) {
        engine::Sprite* node = change.node;
        const auto target = uint8_t(std::clamp(node->getOpacity() + change.by, 0, 255));
        node->runAction(engine::Sequence::create(
            jelly(), engine::CallFunc::create([node, target] { node->setOpacity(target); })));
    }
}

void view_1_1::finishRubbing() {
    complete_fx->resetSystem();
    ingredient_count = kRubbingFinished;
    dragged_item = 0;
    cover_sprite->setPosition(designPoint(kCoverStart));
    cover_sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::MoveTo::create(1.0f, designPoint(254, 585)),
        engine::DelayTime::create(0.5f), engine::MoveTo::create(1.0f, designPoint(254, 396)),
        engine::DelayTime::create(2.0f), engine::MoveTo::create(0.5f, designPoint(254, 585)),
        engine::MoveTo::create(0.5f, designPoint(-500, 585))));
    // A pour's step still waiting under the one name plays now, so the closing keeps its time.
    if (isScheduled("partical_Reset")) {
        UNSCHEDULE_ONCE(partical_Reset);
        partical_Reset();
    }
    applied_step = kClosingStep;
    SCHEDULE_ONCE(partical_Reset, kClosingDelay);
}

void view_1_1::onTouchesEnded(const TouchList&, engine::Event*) {
    if (!isIngredient(dragged_item)) return;
    circle_hint->setVisible(false);
    item_use[dragged_item]->runAction(glideBack(designPoint(kWaitingSpot)));
    dragged_item = 0;
    SCHEDULE_ONCE(touch_On, kAfterRelease);
}
