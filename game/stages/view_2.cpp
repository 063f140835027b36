// view_2: the grilling stage's scene, the touches that season, turn and serve the skewer, the
// cooking tick, the hand's hint script and the way out.
#include "game/stages/view_2.h"

#include "engine/actions/Actions.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/ProgressTimer.h"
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
#include "game/stages/view_3.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSlotCount = 5;
// State 1 is the raw picture and 2 to 4 are the grilled ones that fade in over it. The states also
// number the picture files and the second index of stick_items.
constexpr int kCookStates = 4;
constexpr int kPepper = 1;
constexpr int kRedSugar = 2;
constexpr int kNext = 1;
constexpr int kRestart = 2;

// The skewer's phase, kept in the stick's opacity.
constexpr uint8_t kNotReady = 253;
// The three phases differ by at most 2 in 255, so the stick looks the same in each. Code that
// fades or resets the stick's opacity would also change what a tap on it does.
constexpr uint8_t kTurnable = 255;
constexpr uint8_t kServable = 254;
// A shaker's state, kept in its opacity.
constexpr uint8_t kAvailable = 255;
constexpr uint8_t kUsed = 254;
constexpr uint8_t kFireOpacity = 150;

// Slots count from 1, so entry 0 is a filler that keeps the index equal to the slot number.
constexpr float kSlotX[kSlotCount + 1] = {0, 145, 235, 325, 415, 505};
constexpr float kSlotY = 55;
constexpr engine::Vec2 kShakerHome[3] = {{0, 0}, {417, 260}, {564, 272}};
constexpr engine::Vec2 kSmileyStart = {185, 715};
constexpr engine::Vec2 kBarAt = {320, 715};
constexpr engine::Vec2 kMeatAt = {323, 417};
constexpr engine::Vec2 kSprinkleAt = {373, 655};
constexpr engine::Vec2 kRestartAt = {585, 1080};
constexpr int kHintZ = 500;

// The pour: up over the meat and tipped, held, back down and upright, then home.
constexpr engine::Vec2 kPourAt = {460, 670};
constexpr float kPourAngle = -100;
constexpr engine::Vec2 kAfterPourAt = {416, 562};
constexpr float kPourMove = 0.3f;
constexpr float kPourHold = 2.0f;

constexpr float kHandFirstDelay = 1.2f;
constexpr float kHandAfterShaker = 2.2f;
constexpr float kHandAfterHalf = 0.2f;
constexpr float kHandAfterTurn = 0.8f;
constexpr float kHandMove = 1.0f;
// Longer than kPourMove, so the grains start about 0.1 s after the shaker has arrived and tipped.
constexpr float kSprinkleDelay = 0.4f;
// Has to outlast the whole pour: 0.3 up, 2.0 held, 0.3 back and 0.3 home make 2.9 s. It also
// outlasts kSprinkleDelay plus kHandAfterShaker, 2.6 s, so the hand has moved on to its next hint
// before another shaker can be taken.
constexpr float kAfterPour = 3.0f;
constexpr float kAfterRelease = 0.5f;
constexpr float kAfterSkewer = 0.5f;
constexpr float kBarShowDelay = 2.0f;
// A full side is 100 ticks, about 20 s after the first delay, and half-way comes after about 10 s.
constexpr float kTickInterval = 0.2f;
constexpr float kFirstTickDelay = 2.0f;
constexpr float kCirclePulseStep = 0.5f;

// A cooking step raises an opacity by 7.7 and keeps the whole part: 7 a tick.
constexpr double kCookStep = 7.7;
constexpr double kSmileyStep = 2.6;
constexpr float kHalfWay = 50;
constexpr float kDone = 100;
// The bar's percentage from which each cook state fades in.
constexpr float kState3From = 33;
constexpr float kState4From = 66;

constexpr engine::Vec2 kHandPaths[3][2] = {
    {{457, 215}, {374, 544}}, // from the pepper shaker to the meat
    {{595, 248}, {374, 544}}, // from the red sugar shaker to the meat
    {{367, 427}, {363, 512}}, // at the skewer
};

engine::Sprite* addSprite(engine::Node* parent, const std::string& file, engine::Vec2 at,
                          int z = 0) {
    return addPicture(parent, file, at.x, at.y, ScaleForm::Uniform, z);
}

// The cap is applied while the value is still a double. From 252 the sum is 259.7, floored to 259,
// which would wrap to 3 in a uint8_t and make a nearly opaque picture vanish.
void raiseOpacity(engine::Node* node) {
    const double raised = std::floor(double(node->getOpacity()) + kCookStep);
    node->setOpacity(uint8_t(std::min(raised, 255.0)));
}

engine::FiniteTimeAction* hideNow() {
    return engine::Sequence::create(engine::DelayTime::create(0), engine::Hide::create());
}

engine::FiniteTimeAction* showLater(float delay) {
    return engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create());
}

engine::Scene* servingStageScene() {
    return view_3::createScene();
}

} // namespace

bool view_2::init() {
    if (!engine::Layer::init()) return false;
    touch_listener = registerTouches(this);
    bg_sprite = addSprite(this, "vew_2_bg.png", {320, 568});
    setting_panel = addSettingPanel(this);
    // These calls add their pictures at the same z, so their order is the drawing order: the meat
    // lies over the grill, and the shakers over the table.
    addGrill();
    addSkewer();
    addMeat();
    addProgress();
    table = addSprite(this, "view_2_table.png", {480, 24});
    addShakers();
    addHints();
    addSprinkles();
    addExitButtons();
    SCHEDULE_ONCE(hand_animation, kHandFirstDelay);
    playLoopingSoundEffect(Sound::kGrillLoop);
    // The serving stage's pictures decode while the meat grills.
    preloadScreen("view_3");
    return true;
}

void view_2::addGrill() {
    grill_back = addSprite(this, "bbq_1.png", {320, 376});
    grill_middle = addSprite(this, "bbq_2.png", {320, 376});
    constexpr engine::Vec2 fireAt[3] = {{337, 435}, {528, 435}, {145, 435}};
    for (int k = 0; k < 3; ++k) {
        fires[k] = addParticles(this, "wheelFire.plist", fireAt[k].x, fireAt[k].y);
        fires[k]->setOpacity(kFireOpacity);
    }
    grill_front = addSprite(this, "bbq_3.png", {320, 376});
}

// Four stacked pictures per slot, raw on top of the others, which start unseen.
void view_2::addSkewer() {
    stick_sprite = addSprite(this, "view_1_stick.png", {310, 490});
    stick_sprite->setOpacity(kNotReady);
    for (int s = 1; s <= kSlotCount; ++s) {
        // The pieces are children of the stick, so their places are relative to it and take no
        // design scaling of their own.
        slot_pos[s] = {kSlotX[s], kSlotY};
        for (int c = 1; c <= kCookStates; ++c) {
            engine::Sprite* piece = engine::Sprite::create(
                pictureName("Stick_item_%d_%d_%d.png", stick_item_main[s], stick_item_sub[s], c));
            piece->setScale(1.0f);
            piece->setPosition(slot_pos[s]);
            // Later states are added after the raw picture and lie over it, fully transparent
            // until cookStep raises them.
            if (c > 1) piece->setOpacity(0);
            stick_sprite->addChild(piece);
            stick_items[s][c] = piece;
        }
    }
}

void view_2::addMeat() {
    for (int c = 1; c <= kCookStates; ++c) {
        meat_states[c] =
            addSprite(this, pictureName("view_2_mite_%d_%d.png", Meet_int, c), kMeatAt);
        if (c > 1) meat_states[c]->setOpacity(0);
    }
}

void view_2::addProgress() {
    progress_frame = addSprite(this, "progress_bar_2.png", kBarAt);
    progress_frame->setVisible(false);
    progress_bar = engine::ProgressTimer::create(engine::Sprite::create("progress_bar_1.png"));
    progress_bar->setType(engine::ProgressTimer::Type::Bar);
    // With the midpoint at the left edge and change only along x, the bar grows from left to right
    // at full height. At 0 percent nothing of it is drawn, so it needs no hiding as the frame and
    // the smiley do.
    progress_bar->setMidpoint({0, 0});
    progress_bar->setBarChangeRate({1, 0});
    progress_bar->setPercentage(0);
    progress_bar->setPosition(designPoint(kBarAt));
    addChild(progress_bar);
    smiley = addSprite(this, "smily.png", kSmileyStart);
    smiley->setVisible(false);
}

void view_2::addShakers() {
    const char* pictures[3] = {nullptr, "item_use_2.png", "item_use_5.png"};
    for (int i = kPepper; i <= kRedSugar; ++i) {
        // Kept already converted by designPoint, because deliverShaker and onTouchesEnded hand it
        // straight to actions that set the node's position.
        shaker_home_pos[i] = designPoint(kShakerHome[i]);
        shakers[i] = addSprite(this, pictures[i], kShakerHome[i]);
        shakers[i]->setOpacity(kAvailable);
    }
}

void view_2::addHints() {
    hand_hint = addPicture(this, "hand_indigation.png", 370, 521, ScaleForm::Pair, kHintZ);
    hand_hint->setVisible(false);
    circle_hint = addSprite(this, "circle_hint.png", {310, 606}, kHintZ);
    circle_hint->setVisible(false);
    // The pulse keeps running while the circle is hidden; touches switch only its visibility.
    circle_hint->runAction(pulse(ScaleForm::Uniform, kCirclePulseStep));
}

// Both drawn above everything else; the red sugar pours from the other side.
void view_2::addSprinkles() {
    redsugar_fx = addParticlesOnTop(this, "redsugar.plist", kSprinkleAt.x, kSprinkleAt.y);
    redsugar_fx->setScaleX(-designFactorX());
    pepper_fx = addParticlesOnTop(this, "pepper.plist", kSprinkleAt.x, kSprinkleAt.y);
}

// On one spot: next is tested first.
void view_2::addExitButtons() {
    next_btn = addNextButton(this);
    restart_btn = addSprite(this, "restart.png", kRestartAt);
    restart_btn->setVisible(false);
    restart_btn->setTag(1);
    restart_btn->runAction(pulse());
}

engine::PlayState view_2::playState() const {
    return {playName(), !touch_locked};
}

// Read from the way out, the skewer's phase and the cooking tick.
const char* view_2::playName() const {
    if (exit_choice != 0) return play::kLeaving;
    if (next_btn->isVisible()) return play::kServed;
    const uint8_t phase = stick_sprite->getOpacity();
    if (phase == kTurnable) return play::kReadyToTurn;
    if (phase == kServable) return play::kReadyToServe;
    return isScheduled("process_Chack") ? play::kCooking : play::kSeasoning;
}

void view_2::touch_On() {
    touch_locked = false;
}

void view_2::touch_Off() {
    touch_locked = true;
}

void view_2::next_View() {
    if (exit_choice == kNext)
        changeScreen("view_3", servingStageScene);
    else
        changeScreen("view_2", [] { return view_2::createScene(); });
}

// Touches ---------------------------------------------------------------------------------

void view_2::onTouchesBegan(const TouchList& touches, engine::Event*) {
    const auto point = firstTouchPoint(touches, this);
    if (!point) return;
    if (!pressExit(next_btn, kNext, *point) && !pressExit(restart_btn, kRestart, *point))
        touchSkewer(*point);
    touchShakers(*point);
}

// The sizzle stops with the tap, before the next stage starts its own. The pressed button
// stays shown.
bool view_2::pressExit(engine::Sprite* button, int choice, engine::Vec2 point) {
    if (!nextButtonHit(button, point) || touch_locked) return false;
    stopAllSoundEffects();
    playSoundEffect(Sound::kTap);
    // The button may still be pulsing, and that pulse would work on the same scale as the squeeze
    // started below.
    stillButton(button);
    touch_Off();
    // Stored in a member because next_View runs later and takes no argument.
    exit_choice = choice;
    button->runAction(squeeze());
    scheduleNextView(this);
    return true;
}

// Either tap ends the side's cooking where it stands.
void view_2::touchSkewer(engine::Vec2 point) {
    if (!boxContains(stick_sprite, point) || touch_locked) return;
    // The phase is read once, before turnSkewer changes it, and kNotReady leaves here without
    // touching the lock or the running cooking.
    const uint8_t phase = stick_sprite->getOpacity();
    if (phase != kTurnable && phase != kServable) return;
    // Locking first also stops the same touch from taking a shaker: touchShakers runs right after
    // this, when turnSkewer has already made both available again.
    touch_locked = true;
    progress_frame->runAction(hideNow());
    smiley->runAction(hideNow());
    // The next side counts from 0 again. Left at its old value, the bar would pass half-way too
    // early or not at all, and the skewer would not become servable at the right time.
    progress_bar->setPercentage(0);
    unschedule("process_Chack");
    smiley->setPosition(designPoint(kSmileyStart));
    hand_hint->stopAllActions();
    hand_hint->setVisible(false);
    SCHEDULE_ONCE(touch_On, kAfterSkewer);
    if (phase == kTurnable)
        turnSkewer();
    else
        serveSkewer();
}

// Only the stick's and the meat's own pictures are mirrored: the pieces keep their places.
void view_2::turnSkewer() {
    playSoundEffect("ingredients_fly_in.mp3");
    stick_sprite->setOpacity(kNotReady);
    // Both must be available again, or partical_Reset would find two used shakers after the first
    // pour of the second side and start cooking too soon.
    shakers[kPepper]->setOpacity(kAvailable);
    shakers[kRedSugar]->setOpacity(kAvailable);
    SCHEDULE_ONCE(hand_animation, kHandAfterTurn);
    stick_sprite->runAction(engine::FlipX::create(true));
    for (int c = 1; c <= kCookStates; ++c) {
        meat_states[c]->runAction(engine::FlipX::create(true));
        // The new side starts raw. The raw meat has to be shown again because cookStep hides it
        // once state 3 begins.
        meat_states[c]->setOpacity(c == 1 ? 255 : 0);
    }
    for (int s = 1; s <= kSlotCount; ++s)
        for (int c = 1; c <= kCookStates; ++c)
            stick_items[s][c]->setOpacity(c == 1 ? 255 : 0);
}

void view_2::serveSkewer() {
    playSoundEffect("all star .mp3");
    // touchSkewer has already stopped the ticks, so Meet_sub_int and opacity keep the values of
    // the last one, and view_3 shows the food as grilled as it was at the tap.
    next_btn->setVisible(true);
}

// After the other tests, whatever they did; a shaker taken closes the gate for the other.
void view_2::touchShakers(engine::Vec2 point) {
    for (int i = kPepper; i <= kRedSugar; ++i) {
        if (!boxContains(shakers[i], point) || touch_locked ||
            shakers[i]->getOpacity() != kAvailable)
            continue;
        playSoundEffect(Sound::kChoose);
        touch_locked = true;
        selected_shaker = i;
        circle_hint->setVisible(true);
        hand_hint->stopAllActions();
        hand_hint->setVisible(false);
    }
}

void view_2::onTouchesMoved(const TouchList& touches, engine::Event*) {
    const auto point = firstTouchPoint(touches, this);
    if (!point) return;
    if (selected_shaker != 0) {
        followFinger(shakers[selected_shaker], *point);
        // Delivery happens during the drag, without waiting for the finger to lift. It clears
        // selected_shaker, so later moves of the same touch do not pull the shaker out of its
        // pour.
        if (landsOn(*point, circle_hint)) deliverShaker();
    }
    logTouchMove(*point);
}

void view_2::deliverShaker() {
    engine::Sprite* shaker = shakers[selected_shaker];
    // partical_Reset runs 0.4 s later, when selected_shaker is already 0, and needs to know which
    // grains to start.
    used_shaker = selected_shaker;
    circle_hint->setVisible(false);
    SCHEDULE_ONCE(touch_On, kAfterPour);
    SCHEDULE_ONCE(partical_Reset, kSprinkleDelay);
    shaker->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kPourMove, designPoint(kPourAt)),
                              engine::RotateTo::create(kPourMove, kPourAngle)),
        engine::DelayTime::create(kPourHold),
        engine::Spawn::create(engine::MoveTo::create(kPourMove, designPoint(kAfterPourAt)),
                              engine::RotateTo::create(kPourMove, 0)),
        engine::MoveTo::create(kPourMove, shaker_home_pos[selected_shaker])));
    // Marked at once rather than after the pour, so that the delayed partical_Reset counts this
    // shaker when it checks whether both are used.
    shaker->setOpacity(kUsed);
    selected_shaker = 0;
}

// A shaker let go before it reached the meat glides home and stays available.
void view_2::onTouchesEnded(const TouchList&, engine::Event*) {
    // Also the way out after a delivery, which has cleared the selection: the pour goes on
    // undisturbed and its own timer reopens the touches.
    if (selected_shaker == 0) return;
    circle_hint->setVisible(false);
    shakers[selected_shaker]->runAction(glideBack(shaker_home_pos[selected_shaker]));
    selected_shaker = 0;
    SCHEDULE_ONCE(touch_On, kAfterRelease);
}

// Cooking --------------------------------------------------------------------------------

void view_2::partical_Reset() {
    if (used_shaker == kPepper) {
        playSoundEffect("add sugar.mp3");
        pepper_fx->resetSystem();
    } else if (used_shaker == kRedSugar) {
        playSoundEffect("add sugar.mp3");
        redsugar_fx->resetSystem();
    }
    // The order of the shakers does not matter. After the first one the hand is scheduled for its
    // next hint, and after the second the side cooks.
    if (shakers[kPepper]->getOpacity() == kUsed && shakers[kRedSugar]->getOpacity() == kUsed)
        startCooking();
    else
        SCHEDULE_ONCE(hand_animation, kHandAfterShaker);
}

void view_2::startCooking() {
    progress_frame->runAction(showLater(kBarShowDelay));
    smiley->runAction(showLater(kBarShowDelay));
    // touchSkewer and endSide stop the ticks by this name, so the three strings must stay equal.
    schedule([this](float) { process_Chack(); }, kTickInterval, engine::Scheduler::kRepeatForever,
             kFirstTickDelay, "process_Chack");
    // The touch_On set by deliverShaker still comes about 2.6 s later. Until half-way it is the
    // stick's kNotReady and the shakers' kUsed that leave taps on them without effect.
    touch_Off();
}

void view_2::process_Chack() {
    // The bar moves in whole steps from 0, which a float holds exactly, so comparing with == works
    // here and at half-way. A fractional step could miss both. The side ends one tick after the
    // bar has reached 100.
    if (progress_bar->getPercentage() == kDone) return endSide();
    progress_bar->setPercentage(progress_bar->getPercentage() + 1);
    const float percent = progress_bar->getPercentage();
    if (percent == kHalfWay) {
        SCHEDULE_ONCE(hand_animation, kHandAfterHalf);
        touch_On();
    }
    // Percent 1 to 32 raises state 2, 33 to 65 state 3 and 66 to 100 state 4. At 7 a tick they end
    // at 224, 231 and 245, so no state becomes fully opaque within a side.
    cookStep(percent < kState3From ? 2 : percent < kState4From ? 3 : 4);
    const engine::Vec2 at = smiley->getPosition();
    smiley->setPosition(float(double(at.x) + kSmileyStep), at.y);
}

// The pieces keep every state they reached; the meat hides the state two below the new one.
void view_2::cookStep(int state) {
    if (state > 2) meat_states[state - 2]->setOpacity(0);
    raiseOpacity(meat_states[state]);
    Meet_sub_int = state;
    // view_3 lays this state's pictures over the raw ones at this opacity. Served at 60 percent,
    // state 3 has had 28 ticks and goes over at 196. The value is read from the meat but fits the
    // pieces too, since both start at 0 and rise together.
    opacity = meat_states[state]->getOpacity();
    for (int s = 1; s <= kSlotCount; ++s)
        raiseOpacity(stick_items[s][state]);
}

void view_2::endSide() {
    // State 4 hid only state 2, so state 3 still lies under it until here.
    meat_states[3]->setOpacity(0);
    unschedule("process_Chack");
    // The skewer keeps its phase, so it can still be turned or served while the restart button is
    // shown.
    restart_btn->setVisible(true);
    hand_hint->stopAllActions();
    playSoundEffect("award stick_in.mp3");
    hand_hint->setVisible(false);
}

// Hints ----------------------------------------------------------------------------------

// Steps 0 and 1 (3 and 4 on the second side) point from each shaker to the meat, in a fixed
// order; steps 2 and 5 make the skewer tappable and point at it.
void view_2::hand_animation() {
    switch (hint_step) {
    case 0:
    case 1:
    case 3:
    case 4: {
        // The remainder maps steps 0 and 3 to the pepper path and steps 1 and 4 to the red sugar
        // path.
        const auto& path = kHandPaths[hint_step % 3];
        ++hint_step;
        hand_hint->setVisible(true);
        pointHand(path[0], path[1]);
        return;
    }
    case 2:
    case 5:
        // Only here does the skewer become tappable, 0.2 s after the bar passes half-way, so
        // dropping this hint would also block turning and serving.
        stick_sprite->setOpacity(hint_step == 2 ? kTurnable : kServable);
        ++hint_step;
        pointHand(kHandPaths[2][0], kHandPaths[2][1]);
        hand_hint->setVisible(true);
        return;
    default:
        return;
    }
}

// The first move goes to where the hand already stands, so each loop rests there a second.
void view_2::pointHand(engine::Vec2 from, engine::Vec2 to) {
    hand_hint->setPosition(designPoint(from));
    // The loop does not end by itself. Taking a shaker, tapping the skewer and endSide stop the
    // hand's actions before hiding it, or the next hint's loop would run against the old one.
    hand_hint->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(kHandMove, designPoint(from)),
                                 engine::MoveTo::create(kHandMove, designPoint(to)))));
}
