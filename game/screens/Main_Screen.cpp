// Main_Screen: the layout, the idle loops and the entrance, the four buttons and the back key.
#include "game/screens/Main_Screen.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/scene/Sprite.h"
#include "game/base/BackKey.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/base/SceneChange.h"
#include "game/base/ScreenPictures.h"
#include "game/base/SoundEffect.h"
#include "game/base/SoundSwitches.h"
#include "game/bridge/CommanBridge.h"
#include "game/kit/BoxTest.h"
#include "game/kit/ButtonEffects.h"
#include "game/kit/Placement.h"
#include "game/kit/Sounds.h"
#include "game/stages/view_1.h"

namespace {

// Builds the home screen and turns taps and the back key into immediate effects and delayed calls.
// init lays out the nodes and schedules first_effect, which brings the buttons and the title in
// and starts their loops. onTouchesBegan passes a tap to one handler; each handler sets
// touch_locked at once, and a scheduled touch_true clears it, except after play, where home_Effect
// changes the screen instead. The sound button takes its picture from isMusicOn, which the
// settings panel reads too, so both start from the same state.
constexpr const char* kMusic = "bg_sound.mp3";
constexpr const char* kTitleSound = "title.mp3";
constexpr const char* kSoundOnPicture = "sounodn.png";
constexpr const char* kSoundOffPicture = "soundof.png";

constexpr float kFirstEffectDelay = 2.0f;
constexpr float kTitleSoundDelay = 1.0f;
constexpr float kSoundUnlockDelay = 0.8f;
constexpr float kButtonUnlockDelay = 1.0f;
constexpr float kLeaveDelay = 0.8f;
constexpr float kOpenLinkDelay = 0.4f;
constexpr uint8_t kFireOpacity = 150;

const char* soundPicture(bool on) {
    return on ? kSoundOnPicture : kSoundOffPicture;
}

// Two closes of the eye every 3 s.
engine::Action* blinking() {
    // One round lasts 4 s: 3.0 s of waiting and two blinks of 0.5 s. Hide ends it with the eye
    // sprite invisible, as addCharacter left it.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(3.0f), engine::Repeat::create(engine::Blink::create(0.5f, 1), 2),
        engine::Hide::create()));
}

// Two waves of the hand every 6 s.
engine::Action* waving() {
    // 2.0 s of rest and four turns of 1.0 s make the 6 s. RotateTo takes absolute angles, so the
    // hand ends each round at 0 and cannot drift.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(2.0f), engine::RotateTo::create(1.0f, 5.0f),
        engine::RotateTo::create(1.0f, 0.0f), engine::RotateTo::create(1.0f, 5.0f),
        engine::RotateTo::create(1.0f, 0.0f)));
}

} // namespace

bool Main_Screen::init() {
    if (!engine::Layer::init()) return false;
    engine::AudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
    // Key input is switched on after a delay; onKeyReleased schedules the same call again after a
    // back key it has taken.
    SCHEDULE_ONCE(enableKeypad, kEnableKeypadDelay);
    registerBackKey(this);
    registerTouches(this);
    addBackground();
    addFire();
    addCharacter();
    addShine();
    addButtons();
    addCelebration();
    playLoopingSoundEffect(Sound::kGrillLoop);
    SCHEDULE_ONCE(first_effect, kFirstEffectDelay);
    return true;
}

void Main_Screen::addBackground() {
    background = addPicture(this, "main_background.png", 320, 568, ScaleForm::Pair);
}

void Main_Screen::addFire() {
    // Built without a parent first, so the opacity (150 of 255) is in place before the fire joins
    // the screen.
    fire_particle = particlesAt("wheelFire.plist", 458, 289);
    fire_particle->setOpacity(kFireOpacity);
    addChild(fire_particle);
}

// The hand and the eye sit in the character's own coordinates, unscaled.
void Main_Screen::addCharacter() {
    character = addPicture(this, "main_Character.png", 126, 428, ScaleForm::Pair);
    hand = engine::Sprite::create("hand.png");
    // Rotation turns about the anchor, so the wave swings from the middle of the hand picture's
    // left edge.
    hand->setAnchorPoint({0.0f, 0.5f});
    hand->setPosition(150, 186);
    character->addChild(hand);
    eye = engine::Sprite::create("eye.png");
    eye->setPosition(123, 424);
    eye->setVisible(false);
    character->addChild(eye);
    eye->runAction(blinking());
    hand->runAction(waving());
}

void Main_Screen::addShine() {
    addParticles(this, "bgshine.plist", 384, 512);
}

// The buttons and the title wait outside the frame until first_effect brings them in.
void Main_Screen::addButtons() {
    more_btn = addPicture(this, "moreapp.png", -200, 60, ScaleForm::Pair);
    sound_btn = addPicture(this, kSoundOnPicture, 1000, 60, ScaleForm::Pair);
    // The picture is chosen again from isMusicOn, since the screen may open with the sound
    // switched off.
    sound_btn->setTexture(soundPicture(isMusicOn));
    play_btn = addPicture(this, "play.png", 1000, 600, ScaleForm::Pair);
    title = addPicture(this, "main_title.png", 498, 1925, ScaleForm::Pair);
}

// Silent until the play button restarts it.
void Main_Screen::addCelebration() {
    complete_particle = addParticlesOnTop(this, "New_Event_Complete.plist", 365, 555);
}

void Main_Screen::first_effect() {
    using namespace engine;
    play_btn->runAction(MoveTo::create(0.5f, designPoint(425, 600)));
    play_btn->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f), RotateTo::create(0.5f, -10.0f), RotateTo::create(0.5f, 0.0f))));
    title->runAction(MoveTo::create(0.5f, designPoint(355, 910)));
    // Both actions move the title, but the loop waits 1.0 s and the slide is over after 0.5 s, so
    // they do not compete.
    title->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.2f, designPoint(355, 920)),
                         MoveTo::create(0.2f, designPoint(355, 910)))));
    // The entrance is the loop's first move: from (-200, 60) to (75, 65). Later rounds start at
    // (75, 75), so the same move is only a 10-point sink.
    more_btn->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.5f, designPoint(75, 65)), DelayTime::create(1.0f),
                         MoveTo::create(0.8f, designPoint(75, 75)))));
    sound_btn->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.5f, designPoint(575, 65)), DelayTime::create(2.0f),
                         MoveTo::create(0.8f, designPoint(575, 75)))));
    // Counted from the entrance, so the title is heard 3.0 s after init (2.0 + 1.0).
    SCHEDULE_ONCE(title_Sound, kTitleSoundDelay);
}

void Main_Screen::title_Sound() {
    playSoundEffect(kTitleSound);
}

void Main_Screen::touch_true() {
    touch_locked = false;
}

void Main_Screen::enableKeypad() {
    setKeyboardEnabled(true);
}

void Main_Screen::onTouchesBegan(const TouchList& touches, engine::Event*) {
    const std::optional<engine::Vec2> point = lastTouchPoint(touches, this);
    if (!point || touch_locked) return;
    if (boxContains(sound_btn, *point)) return soundTapped();
    if (boxContains(play_btn, *point)) return playTapped();
    if (boxContains(more_btn, *point)) return moreTapped();
    if (boxContains(title, *point)) return titleTapped();
}

void Main_Screen::onTouchesMoved(const TouchList& touches, engine::Event*) {
    if (const std::optional<engine::Vec2> point = lastTouchPoint(touches, this))
        logTouchMove(*point);
}

// The point is found and nothing is done with it.
void Main_Screen::onTouchesEnded(const TouchList& touches, engine::Event*) {
    lastTouchPoint(touches, this);
}

// Music and effects switch together; the tap sound is asked for before the switch.
void Main_Screen::soundTapped() {
    touch_locked = true;
    playSoundEffect(Sound::kTap);
    SCHEDULE_ONCE(touch_true, kSoundUnlockDelay);
    sound_btn->runAction(squeeze(ScaleForm::Uniform));
    // Worked out once, so picture, music and effects agree: with isMusicOn true, `on` is false,
    // the off picture appears and both levels become 0.0.
    const bool on = !isMusicOn;
    sound_btn->setTexture(soundPicture(on));
    setMusicStatus(on ? 1.0f : 0.0f);
    setSoundStatus(on ? 1.0f : 0.0f);
}

// The gate stays locked: the screen is left.
void Main_Screen::playTapped() {
    touch_locked = true;
    // Must come before the sparkle, which it would otherwise silence; it also ends the grill loop
    // started in init.
    stopAllSoundEffects();
    playSoundEffect(Sound::kSparkle);
    // The burst was placed at (365, 555); it moves to where the button is now before resetSystem
    // starts it.
    complete_particle->setPosition(play_btn->getPosition());
    complete_particle->resetSystem();
    SCHEDULE_ONCE(home_Effect, kLeaveDelay);
    preloadScreen("view_1");
    play_btn->runAction(squeeze(ScaleForm::Uniform));
}

void Main_Screen::moreTapped() {
    touch_locked = true;
    SCHEDULE_ONCE(touch_true, kButtonUnlockDelay);
    playSoundEffect(Sound::kTap);
    // The page opens at 0.4 s and the gate at 1.0 s, so a second tap cannot schedule another
    // opening before the first has run.
    SCHEDULE_ONCE(openLink, kOpenLinkDelay);
    more_btn->runAction(squeeze(ScaleForm::Uniform));
}

void Main_Screen::titleTapped() {
    touch_locked = true;
    SCHEDULE_ONCE(touch_true, kButtonUnlockDelay);
    title_Sound();
    title->runAction(squeeze(ScaleForm::Uniform));
}

void Main_Screen::onKeyReleased(int keyCode, engine::Event*) {
    // Keys that takeBackKey does not accept end here; an accepted one leaves the home screen in
    // place and asks the host for the dialog.
    if (!takeBackKey(this, keyCode)) return;
    CommanBridge::getInstance()->showExitDialog();
    SCHEDULE_ONCE(enableKeypad, kEnableKeypadDelay);
}

void Main_Screen::home_Effect() {
    changeScreen("view_1", [] { return view_1::createScene(); });
}

void Main_Screen::openLink() {
    engine::Application* application = engine::Application::getInstance();
    if (!application) {
        engine::log("home: no application object to open %s", QORVASH_STORE_URL);
        return;
    }
    application->openURL(QORVASH_STORE_URL);
}
