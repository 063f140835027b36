// SettingPanel: the four buttons, unfolding and folding, home, sound, share and the back key.
#include "game/screens/SettingPanel.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/base/BackKey.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/base/PictureName.h"
#include "game/base/SceneChange.h"
#include "game/base/ScreenPictures.h"
#include "game/base/Settings.h"
#include "game/base/SoundEffect.h"
#include "game/base/SoundSwitches.h"
#include "game/bridge/CommanBridge.h"
#include "game/kit/ButtonEffects.h"
#include "game/kit/Sounds.h"
#include "game/screens/Main_Screen.h"

#include <vector>

namespace {

constexpr int kSettingsTag = 101;
constexpr int kHomeTag = 102;
constexpr int kSoundTag = 103;
constexpr int kShareTag = 104;
constexpr int kHome = 1;
constexpr int kSound = 2;
constexpr int kShare = 3;

constexpr const char* kSoundOnPicture = "setting_3.png";
constexpr const char* kSoundOffPicture = "Setting_3_off.png";
constexpr const char* kShotFile = "Saved_Image.png";

constexpr float kUnfoldSpacing = 1.2f;
constexpr float kOpenSpacing = 1.0f;
constexpr float kStepDuration = 0.1f;
constexpr float kUnfoldArmDelay = 0.8f;
constexpr float kOpenArmDelay = 0.5f;
constexpr float kTapArmDelay = 0.3f;
constexpr float kNavigationDelay = 0.5f;
constexpr float kPulseDelay = 1.0f;
constexpr float kHomePulseStep = 0.3f;
constexpr float kBackKeyFade = 0.7f;

std::string buttonPicture(int index) {
    return pictureName("setting_%d.png", index + 1);
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// The picture is taken at full height; afterwards the banner's squeeze comes back at once.
void restoreBannerRatio() {
    if (engine::Scene* scene = runningScene()) takeBannerSqueeze(*scene);
}

} // namespace

bool SettingPanel::init() {
    if (!engine::Layer::init()) return false;
    SCHEDULE_ONCE(enableKeypad, kEnableKeypadDelay);
    registerBackKey(this);
    isPanelOpen = 0;
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < 4; ++i) {
        const std::string picture = buttonPicture(i);
        engine::MenuItemImage* button = engine::MenuItemImage::create(
            picture, picture, [this](engine::MenuItem* sender) { settingAction(sender); });
        setUniformScale(button);
        button->setTag(kSettingsTag + i);
        button->setPosition(designPoint(384, 512));
        if (i > 0) {
            button->setVisible(false);
            button->setEnabled(false);
        }
        settingButtons[i] = button;
        items.push_back(button);
    }
    settingMenu = engine::Menu::createWithArray(items);
    settingMenu->setPosition(designPoint(0, 0));
    addChild(settingMenu);
    settingButtons[kSound]->setNormalImage(
        engine::Sprite::create(isMusicOn ? kSoundOnPicture : kSoundOffPicture));
    disablePanel();
    return true;
}

void SettingPanel::settingAction(engine::MenuItem* sender) {
    switch (sender->getTag()) {
    case kSettingsTag:
        playSoundEffect(Sound::kTap);
        engine::debugLog("setting");
        jellyEffect(sender);
        return isPanelOpen == 1 ? fold() : unfold();
    case kHomeTag:
        return homeTapped();
    case kSoundTag:
        return soundTapped();
    case kShareTag:
        return shareTapped();
    default:
        engine::log("setting panel: no button has tag %d", sender->getTag());
    }
}

// Folding cancels nothing: a pending "enablePanel" enables the hidden buttons, which the menu
// ignores while they are hidden.
void SettingPanel::fold() {
    isPanelOpen = 0;
    disablePanel();
    for (int i = 1; i <= 3; ++i) {
        settingButtons[i]->stopAllActions();
        settingButtons[i]->runAction(engine::Sequence::create(
            engine::MoveTo::create(kStepDuration * float(i), settingButtons[0]->getPosition()),
            engine::Hide::create()));
    }
}

void SettingPanel::unfold() {
    playSoundEffect(Sound::kTap);
    isPanelOpen = 1;
    disablePanel();
    rearmPanel(kUnfoldArmDelay);
    spreadButtons(kUnfoldSpacing);
}

void SettingPanel::spreadButtons(float spacing) {
    for (int i = 1; i <= 3; ++i) {
        engine::MenuItemImage* button = settingButtons[i];
        const engine::Vec2 from = button->getPosition();
        const float width = button->getContentSize().width;
        const engine::Vec2 to{from.x + spacing * float(i) * width * designFactorX(), from.y};
        button->stopAllActions();
        button->runAction(engine::Sequence::create(
            engine::Show::create(), engine::MoveTo::create(kStepDuration * float(i), to)));
    }
}

void SettingPanel::rearmPanel(float delay) {
    UNSCHEDULE_ONCE(enablePanel);
    SCHEDULE_ONCE(enablePanel, delay);
}

void SettingPanel::homeTapped() {
    playSoundEffect(Sound::kTap);
    engine::debugLog("level");
    disablePanel();
    rearmPanel(kTapArmDelay);
    jellyEffect(settingButtons[kHome]);
    preloadScreen("Main_Screen");
    SCHEDULE_ONCE(navigationLevel, kNavigationDelay);
}

// The button follows `isMusicOn`; music and effects are always switched as one. Only
// switching off is heard: the effects are still on when the tap sound is asked for.
void SettingPanel::soundTapped() {
    engine::debugLog("sound");
    jellyEffect(settingButtons[kSound]);
    const bool on = !isMusicOn;
    if (!on) playSoundEffect(Sound::kTap);
    settingButtons[kSound]->setNormalImage(
        engine::Sprite::create(on ? kSoundOnPicture : kSoundOffPicture));
    setMusicStatus(on ? 1.0f : 0.0f);
    setSoundStatus(on ? 1.0f : 0.0f);
    disablePanel();
    rearmPanel(kTapArmDelay);
}

// The panel hides and the scene stands at full height for the captured frame; a share in
// progress ignores further taps until the host reports its end.
void SettingPanel::shareTapped() {
    if (isShareRunning) return;
    playSoundEffect(Sound::kTap);
    jellyEffect(settingButtons[kShare]);
    disablePanel();
    rearmPanel(kTapArmDelay);
    CommanBridge::getInstance()->showLoadingBar();
    engine::debugLog("share");
    setVisible(false);
    runningScene()->setScaleY(ViewScale::kFull);
    engine::RefPtr<SettingPanel> self(this);
    engine::captureScreen(
        [self](bool succeed, const std::string& file) { self->afterCaptured(succeed, file); },
        kShotFile);
    isShareRunning = true;
}

// A failed capture opens no share sheet and ends the share, so the player can try again.
void SettingPanel::afterCaptured(bool succeed, const std::string& outputFile) {
    if (succeed) {
        engine::debugLog(" screen shot%s", outputFile.c_str());
        CommanBridge::getInstance()->openShareSheet(outputFile.c_str());
    } else {
        isShareRunning = false;
    }
    restoreBannerRatio();
    setVisible(true);
}

void SettingPanel::enablePanel() {
    for (int i = 1; i <= 3; ++i)
        settingButtons[i]->setEnabled(true);
}

void SettingPanel::disablePanel() {
    for (int i = 1; i <= 3; ++i)
        settingButtons[i]->setEnabled(false);
}

void SettingPanel::navigationLevel() {
    leaveForHome(kSceneFadeDuration);
}

// The stage's effects end with it: a looping sizzle left running would play on under the home
// screen's own.
void SettingPanel::leaveForHome(float fade) {
    stopAllSoundEffects();
    changeScreen("Main_Screen", [] { return Main_Screen::createScene(); }, fade);
}

void SettingPanel::jellyEffect(engine::MenuItem* button) {
    button->runAction(jelly());
}

// The buttons start from the settings button's spot and stand edge to edge.
void SettingPanel::penal_open() {
    isPanelOpen = 1;
    disablePanel();
    UNSCHEDULE_ONCE(enablePanel);
    for (int i = 1; i <= 3; ++i) {
        settingButtons[i]->stopAllActions();
        settingButtons[i]->setPosition(settingButtons[0]->getPosition());
    }
    SCHEDULE_ONCE(enablePanel, kOpenArmDelay);
    spreadButtons(kOpenSpacing);
    SCHEDULE_ONCE(level_btn_effect, kPulseDelay);
}

// Runs until the home button's actions are stopped, which folding does.
void SettingPanel::level_btn_effect() {
    settingButtons[kHome]->runAction(pulse(ScaleForm::Uniform, kHomePulseStep));
}

void SettingPanel::enableKeypad() {
    setKeyboardEnabled(true);
}

void SettingPanel::onKeyReleased(int keyCode, engine::Event*) {
    if (!takeBackKey(this, keyCode)) return;
    leaveForHome(kBackKeyFade);
}
