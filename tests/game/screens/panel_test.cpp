// The settings panel over a stage: its buttons, unfolding and folding, the home, sound and
// share buttons with their re-arming, the share's capture at full height, penal_open and the
// back key.
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"
#include "game/base/SoundSwitches.h"
#include "game/bridge/CommanBridge.h"
#include "game/bridge/HostCallbacks.h"
#include "game/screens/SettingPanel.h"
#include "game/stages/StageSettingPanel.h"
#include "tests/game/screens/fixture.h"

namespace {

using engine::Vec2;

// Where the settings button is on screen over a stage.
constexpr Vec2 kSettings{54, 1082};
const engine::Color4B kStageColour{40, 160, 60, 255};

class PanelTest : public ScreensFixture {
  protected:
    // A stage stand-in: one full-frame colour layer holding the panel as every stage does.
    void openStage() {
        engine::Scene* scene = engine::Scene::create();
        stage = engine::LayerColor::create(kStageColour);
        scene->addChild(stage);
        panel = addSettingPanel(stage);
        ASSERT_NE(panel, nullptr);
        run(scene);
    }
    engine::MenuItemImage* button(int i) const { return panel->settingButtons[i]; }
    float width() const { return button(1)->getContentSize().width; }
    // Where button i stands on screen once the panel is spread `spacing` widths apart.
    Vec2 spreadSpot(int i, float spacing = 1.2f) const {
        return {kSettings.x + spacing * float(i) * width(), kSettings.y};
    }
    // Button i's x relative to the settings button, in picture widths.
    float widthsOut(int i) const {
        return (button(i)->getPositionX() - button(0)->getPositionX()) / width();
    }
    void tapAt(Vec2 p) { tap(p.x, p.y); }
    // The panel unfolded by a tap and ready for taps.
    void openUnfolded() {
        openStage();
        advanceTo(1.1);
        tapAt(kSettings);
        advance(0.85);
        trace.clear();
    }
    // Buttons 1 to 3 back under the settings button, hidden.
    void expectFoldedAway() const {
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(button(i)->getPosition(), button(0)->getPosition()) << i;
            EXPECT_FALSE(button(i)->isVisible()) << i;
        }
    }
    size_t taps() const {
        size_t n = 0;
        for (const std::string& file : effects())
            n += file == "tap button.mp3";
        return n;
    }
    engine::Scene* scene() const { return engine::Director::getInstance()->getRunningScene(); }

    engine::LayerColor* stage = nullptr;
    SettingPanel* panel = nullptr;
};

TEST_F(PanelTest, FourStackedButtonsOnlyTheFirstShown) {
    openStage();
    ASSERT_NE(panel->settingMenu, nullptr);
    EXPECT_EQ(panel->settingMenu->getParent(), panel);
    EXPECT_EQ(panel->settingMenu->getPosition(), Vec2(0, 0));
    EXPECT_EQ(panel->isPanelOpen, 0);
    const char* pictures[] = {"setting_1.png", "setting_2.png", "setting_3.png", "setting_4.png"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::MenuItemImage* b = button(i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getParent(), panel->settingMenu);
        EXPECT_EQ(b->getTag(), 101 + i);
        EXPECT_EQ(b->getPosition(), Vec2(384, 512));
        EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(b->getScaleY(), 1.0f);
        EXPECT_EQ(b->isVisible(), i == 0);
        EXPECT_EQ(b->isEnabled(), i == 0);
        auto* normal = dynamic_cast<engine::Sprite*>(b->getNormalImage());
        auto* selected = dynamic_cast<engine::Sprite*>(b->getSelectedImage());
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(normal->getTextureFileName(), pictures[i]);
        EXPECT_EQ(selected->getTextureFileName(), pictures[i]);
    }
    EXPECT_EQ(panel->convertToWorldSpace(button(0)->getPosition()), kSettings);
}

TEST_F(PanelTest, SoundButtonShowsTheMusicSwitchFromTheStart) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        engine::Director::getInstance()->reset();
        isMusicOn = on;
        openStage();
        auto* normal = dynamic_cast<engine::Sprite*>(button(2)->getNormalImage());
        auto* selected = dynamic_cast<engine::Sprite*>(button(2)->getSelectedImage());
        EXPECT_EQ(normal->getTextureFileName(), on ? "setting_3.png" : "Setting_3_off.png");
        EXPECT_EQ(selected->getTextureFileName(), "setting_3.png");
    }
}

// Two tap sounds at once; the three land 1.2 widths apart after 0.1, 0.2 and 0.3 s and take
// taps from 0.8 s.
TEST_F(PanelTest, UnfoldSpreadsTheButtonsAndArmsThemLater) {
    openStage();
    tapAt(kSettings);
    const std::vector<engine::TraceEvent> sounds = trace.ofType("effect");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].str("file"), "tap button.mp3");
    EXPECT_EQ(sounds[1].str("file"), "tap button.mp3");
    EXPECT_EQ(sounds[0].frame(), sounds[1].frame());
    EXPECT_EQ(logLines(), (std::vector<std::string>{"setting"}));
    EXPECT_EQ(panel->isPanelOpen, 1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(button(i)->isEnabled()) << i;
    step();
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(button(i)->isVisible()) << i;
    // After 0.1 s steps, button i has landed once 0.1 * i s have passed.
    for (int tenths = 1; tenths <= 3; ++tenths) {
        advance(tenths == 1 ? 0.1 - 1.0 / 60 : 0.1);
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(testing::Message() << tenths << " tenths, button " << i);
            const float landed = 1.2f * float(i);
            if (i <= tenths) {
                EXPECT_NEAR(widthsOut(i), landed, 0.01f);
            } else {
                EXPECT_LT(widthsOut(i), landed - 0.1f);
            }
        }
    }
    advance(0.45);
    EXPECT_FALSE(button(1)->isEnabled()) << "0.75 s after the tap";
    advance(0.1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(button(i)->isEnabled()) << i;
    EXPECT_TRUE(button(0)->isEnabled());
}

TEST_F(PanelTest, SettingsButtonSquashes) {
    openStage();
    tapAt(kSettings);
    struct Check {
        double after;
        float x, y;
    } checks[] = {{0.1, 0.9f, 1.0f}, {0.2, 1.0f, 0.9f}, {0.3, 1.0f, 1.0f}};
    for (const Check& c : checks) {
        advance(0.1);
        SCOPED_TRACE(c.after);
        EXPECT_NEAR(button(0)->getScaleX(), c.x, 0.001f);
        EXPECT_NEAR(button(0)->getScaleY(), c.y, 0.001f);
    }
}

TEST_F(PanelTest, FoldBringsThemBackAndHidesThem) {
    openUnfolded();
    tapAt(kSettings);
    EXPECT_EQ(taps(), 1u);
    EXPECT_EQ(panel->isPanelOpen, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(button(i)->isEnabled()) << i;
    advance(0.1);
    EXPECT_NEAR(widthsOut(1), 0.0f, 0.01f);
    EXPECT_FALSE(button(1)->isVisible());
    EXPECT_TRUE(button(3)->isVisible());
    advance(0.25);
    expectFoldedAway();
    tapAt(spreadSpot(1));
    EXPECT_EQ(trace.count("scene"), 0u) << "a folded home button takes no tap";
}

// Tapping during the unfold folds at once: the buttons turn back from where they are.
TEST_F(PanelTest, FoldDuringAnUnfold) {
    openStage();
    advanceTo(1.1);
    tapAt(kSettings);
    advance(0.1);
    tapAt(kSettings);
    EXPECT_EQ(panel->isPanelOpen, 0);
    const float at3 = widthsOut(3);
    EXPECT_GT(at3, 0.5f);
    EXPECT_LT(at3, 3.0f);
    advance(1.0 / 60);
    EXPECT_LT(widthsOut(3), at3) << "button 3 turned back";
    advance(0.1);
    EXPECT_FALSE(button(1)->isVisible());
    EXPECT_TRUE(button(3)->isVisible());
    advance(0.2);
    expectFoldedAway();
}

// The unfold's pending "enablePanel" is cancelled and scheduled again by the next unfold.
TEST_F(PanelTest, UnfoldReArmsFromItsOwnTap) {
    openStage();
    advanceTo(1.1);
    tapAt(kSettings);
    advance(0.2);
    tapAt(kSettings);
    advance(0.3);
    tapAt(kSettings);
    advance(0.6);
    EXPECT_FALSE(button(1)->isEnabled()) << "1.1 s after the first unfold, 0.6 s after the second";
    advance(0.25);
    EXPECT_TRUE(button(1)->isEnabled());
}

TEST_F(PanelTest, HomeLeavesAfterHalfASecondThroughAOneSecondFade) {
    openUnfolded();
    tapAt(spreadSpot(1));
    EXPECT_EQ(taps(), 1u);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"level"}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(button(i)->isEnabled()) << i;
    advance(0.45);
    EXPECT_EQ(trace.count("scene"), 0u);
    advance(0.1);
    EXPECT_EQ(sceneRequests(), (std::vector<std::string>{"Main_Screen/fade/1.0"}));

    // A new home screen: the music from its beginning and the grill loop again.
    const std::vector<engine::TraceEvent> music = trace.ofType("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].str("op"), "play");
    EXPECT_EQ(music[0].str("file"), "bg_sound.mp3");
    EXPECT_EQ(effects().back(), "BBQskewer.mp3");
    advance(1.1);
    EXPECT_EQ(trace.ofType("scene_running").back().str("name"), "Main_Screen");
}

TEST_F(PanelTest, SoundSwitchesBothAndOnlySwitchingOffIsHeard) {
    struct Case {
        bool startOn;
        size_t tapSounds;
        const char* picture;
        float musicVolume, effectsVolume;
    } cases[] = {
        {true, 1, "Setting_3_off.png", 0.0f, 0.0f},
        {false, 0, "setting_3.png", 0.2f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startOn);
        engine::Director::getInstance()->reset();
        setMusicStatus(c.startOn ? 1.0f : 0.0f);
        setSoundStatus(c.startOn ? 1.0f : 0.0f);
        openUnfolded();
        tapAt(spreadSpot(2));
        EXPECT_EQ(taps(), c.tapSounds);
        EXPECT_EQ(logLines(), (std::vector<std::string>{"sound"}));
        auto* normal = dynamic_cast<engine::Sprite*>(button(2)->getNormalImage());
        EXPECT_EQ(normal->getTextureFileName(), c.picture);
        EXPECT_EQ(isMusicOn, !c.startOn);
        EXPECT_EQ(isSoundOn, !c.startOn);
        EXPECT_FLOAT_EQ(audio()->musicVolume(), c.musicVolume);
        EXPECT_FLOAT_EQ(audio()->effectsVolume(), c.effectsVolume);
        if (c.tapSounds) {
            const std::vector<engine::TraceEvent> events = trace.events();
            ASSERT_GE(events.size(), 2u);
            EXPECT_EQ(events[1].ev(), "effect") << "the tap is asked for before the switch";
        }
        // Disabled, then re-armed after 0.3 s.
        EXPECT_FALSE(button(2)->isEnabled());
        advance(0.25);
        EXPECT_FALSE(button(2)->isEnabled());
        advance(0.1);
        EXPECT_TRUE(button(2)->isEnabled());
    }
}

// With effects off the tap sound is still asked for; the effects volume keeps it silent.
TEST_F(PanelTest, TapsWhileSilentStillAskForTheTapSound) {
    setMusicStatus(0.0f);
    setSoundStatus(0.0f);
    openUnfolded();
    tapAt(kSettings);
    EXPECT_EQ(taps(), 1u);
    EXPECT_FLOAT_EQ(audio()->effectsVolume(), 0.0f);
}

class PanelShareTest : public PanelTest {
  protected:
    std::string shotPath() const { return dataFolder() + "Saved_Image.png"; }
    engine::Image shot() const {
        return engine::Image::decodePng(
            engine::FileUtils::getInstance()->getDataFromFile(shotPath(), engine::FileKind::Picture), "Saved_Image.png");
    }
    // True when the pixel at a design point of the shot has the stage's colour.
    static bool stageAt(const engine::Image& image, Vec2 p) {
        const uint8_t* rgba = image.pixel(int(p.x), int(1136 - p.y));
        return rgba[0] == kStageColour.r && rgba[1] == kStageColour.g && rgba[2] == kStageColour.b;
    }
    size_t shares() const { return host.count("sharePhoto"); }
    // The share button where the scene, squeezed or not, shows it.
    void tapShare() {
        tapAt(button(3)->getParent()->convertToWorldSpace(button(3)->getPosition()));
    }
};

// The picture is taken at full height and without the panel; afterwards the banner's squeeze
// snaps back without animation and the panel shows again.
TEST_F(PanelShareTest, PictureAtFullHeightThenTheRatioSnapsBack) {
    for (float ratio : {ViewScale::kAdBanner, ViewScale::kFull}) {
        SCOPED_TRACE(ratio);
        engine::Director::getInstance()->reset();
        isShareRunning = false;
        openUnfolded();
        CommanBridge::getInstance()->setViewScaleRatio(ratio);
        advance(1.1);
        EXPECT_FLOAT_EQ(scene()->getScaleY(), ratio);
        trace.clear();
        host.clearCalls();

        tapShare();
        EXPECT_EQ(taps(), 1u);
        EXPECT_EQ(host.count("showLoadingBar"), 1u);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FLOAT_EQ(scene()->getScaleY(), 1.0f);
        EXPECT_TRUE(isShareRunning);
        EXPECT_EQ(trace.count("capture"), 0u) << "taken from the next frame drawn";

        step();
        const std::vector<engine::TraceEvent> captures = trace.ofType("capture");
        ASSERT_EQ(captures.size(), 1u);
        EXPECT_EQ(captures[0].str("file"), shotPath());
        EXPECT_TRUE(captures[0].flag("ok"));
        const engine::Image image = shot();
        ASSERT_FALSE(image.empty());
        EXPECT_TRUE(stageAt(image, {320, 1135})) << "the top row is the stage, not squeezed";
        EXPECT_TRUE(stageAt(image, {320, 1})) << "so is the bottom row";
        EXPECT_TRUE(stageAt(image, kSettings)) << "the panel is not in the picture";

        EXPECT_FLOAT_EQ(scene()->getScaleY(), ratio);
        EXPECT_EQ(scene()->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(panel->isVisible());
        ASSERT_EQ(shares(), 1u);
        EXPECT_EQ(host.calls().back().args, (std::vector<std::string>{shotPath()}));
        const std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "share");
        EXPECT_EQ(lines[1], " screen shot" + shotPath());
    }
}

// Until the host reports the end of the share, share taps do nothing at all.
TEST_F(PanelShareTest, SecondShareWaitsForTheHost) {
    openUnfolded();
    tapShare();
    step();
    advance(0.4);
    trace.clear();
    for (int i = 0; i < 3; ++i) {
        tapShare();
        advance(0.4);
    }
    EXPECT_TRUE(trace.events().empty());
    EXPECT_EQ(shares(), 1u);
    EXPECT_EQ(host.count("showLoadingBar"), 1u);

    HostCallbacks::saveShareCallback();
    step();
    EXPECT_FALSE(isShareRunning);
    tapShare();
    step();
    EXPECT_EQ(host.count("showLoadingBar"), 2u);
    EXPECT_EQ(shares(), 2u);
}

// A failed capture opens no share sheet, shows the panel, restores the squeeze and lets the
// player try again.
TEST_F(PanelShareTest, FailedCaptureLetsThePlayerTryAgain) {
    openUnfolded();
    CommanBridge::getInstance()->setViewScaleRatio(ViewScale::kAdBanner);
    advance(1.1);
    engine::failNextCapture();
    tapShare();
    step();
    const std::vector<engine::TraceEvent> captures = trace.ofType("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_FALSE(captures[0].flag("ok"));
    EXPECT_EQ(shares(), 0u);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(scene()->getScaleY(), ViewScale::kAdBanner);
    EXPECT_FALSE(isShareRunning);

    advance(0.4);
    tapShare();
    step();
    EXPECT_EQ(shares(), 1u);
    EXPECT_TRUE(isShareRunning);
}

// A store that holds no ratio at all leaves the stage at full height after the share.
TEST_F(PanelShareTest, NoStoredRatioLeavesTheStageAtFullHeight) {
    openUnfolded();
    ASSERT_FLOAT_EQ(storedAdScaleRatio(), -1.0f);
    tapShare();
    step();
    EXPECT_EQ(shares(), 1u);
    EXPECT_FLOAT_EQ(scene()->getScaleY(), 1.0f);
    EXPECT_TRUE(panel->isVisible());
}

// Edge to edge, tappable at 0.5 s, the home button pulsing from 1.0 s until a fold.
TEST_F(PanelTest, PenalOpenSpacingAndHomePulse) {
    openStage();
    advanceTo(1.1);
    trace.clear();
    panel->penal_open();
    EXPECT_EQ(panel->isPanelOpen, 1);
    EXPECT_TRUE(trace.events().empty()) << "no sound";
    advance(0.35);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(widthsOut(i), float(i), 0.01f) << i;
        EXPECT_TRUE(button(i)->isVisible()) << i;
        EXPECT_FALSE(button(i)->isEnabled()) << i;
    }
    advance(0.2);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(button(i)->isEnabled()) << i;
    EXPECT_FLOAT_EQ(button(1)->getScaleX(), 1.0f) << "no pulse yet";

    advance(0.5);
    float lowest = 1.0f;
    for (int frame = 0; frame < 80; ++frame) {
        step();
        lowest = std::min(lowest, button(1)->getScaleX());
    }
    EXPECT_NEAR(lowest, 0.9f, 0.01f);
    EXPECT_GT(button(1)->getNumberOfRunningActions(), 0u);

    tapAt(kSettings);
    advance(0.5);
    EXPECT_EQ(panel->isPanelOpen, 0);
    EXPECT_FALSE(button(1)->isVisible());
    EXPECT_EQ(button(1)->getNumberOfRunningActions(), 0u) << "the pulse stops with the fold";
}

// penal_open over an unfolded panel starts from the settings button again and re-arms.
TEST_F(PanelTest, PenalOpenOverAnUnfoldedPanel) {
    openUnfolded();
    panel->penal_open();
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(button(i)->isEnabled()) << i;
    advance(0.35);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(widthsOut(i), float(i), 0.01f) << i;
    advance(0.2);
    EXPECT_TRUE(button(1)->isEnabled());
}

TEST_F(PanelTest, BackKeyFadesHomeAtOnce) {
    struct Case {
        double at;
    } cases[] = {{0.3}, {1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        engine::Director::getInstance()->reset();
        openStage();
        advanceTo(c.at);
        trace.clear();
        pressKey(engine::KeyCode::kEnter);
        EXPECT_TRUE(sceneRequests().empty());
        pressKey(engine::KeyCode::kBack);
        EXPECT_EQ(sceneRequests(), (std::vector<std::string>{"Main_Screen/fade/0.7"}));
    }
}

} // namespace
