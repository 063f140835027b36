// Leaving the grilling stage: next and restart on one spot with next tested first, the press
// that acts once, the fade after 0.5 s, and the sizzle: stopped by the exit tap, so a restart
// runs exactly one loop and the way on leaves none behind.
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/screens/SettingPanel.h"
#include "game/stages/view_2.h"
#include "tests/game/stages/view2_fixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kServingRequest = "view_3/fade/1.0";
constexpr const char* kRestartRequest = "view_2/fade/1.0";

class View2ExitTest : public View2Test {
  protected:
    // Side 1 cooked to the end (restart shown), turned, side 2 seasoned and served at half-way
    // (next shown on the same spot).
    void reachBothButtons() {
        enterAndWaitForHint();
        seasonSide();
        stepUntil([&] { return stage->restart_btn->isVisible(); }, 25);
        tapStick();
        advance(0.5);
        cookToHalf();
        tapStick();
    }
    // The side-1 end: restart alone.
    void reachRestart() {
        enterAndWaitForHint();
        seasonSide();
        stepUntil([&] { return stage->restart_btn->isVisible(); }, 25);
    }
    void tapExit() { tap(exitAt().x, exitAt().y); }
    size_t count(const std::string& file) const {
        const Strings all = effects();
        return size_t(std::count(all.begin(), all.end(), file));
    }
    // Leaves through `leave` while side 1 cooks and looks at the home screen's sounds.
    void goHomeMidCooking(const std::function<void()>& leave) {
        enterAndWaitForHint();
        seasonSide();
        advance(5.0);
        ASSERT_EQ(audio()->loopingEffects(), 1u);
        leave();
        advance(2.0);
        ASSERT_EQ(runningScene(), "Main_Screen");
        EXPECT_EQ(audio()->loopingEffects(), 1u);
    }
    std::string runningScene() const {
        return engine::Director::getInstance()->getRunningScene()->screenName();
    }
};

TEST_F(View2ExitTest, NextIsTestedFirstOnTheSharedSpot) {
    reachBothButtons();
    ASSERT_TRUE(stage->next_btn->isVisible());
    ASSERT_TRUE(stage->restart_btn->isVisible());
    EXPECT_EQ(stage->next_btn->getBoundingBox(), stage->restart_btn->getBoundingBox());
    trace.clear();
    tapExit();
    EXPECT_EQ(stage->exit_choice, 1);
    EXPECT_EQ(trace.events().front().ev(), "effects_stop_all");
    EXPECT_EQ(effects(), Strings{"tap button.mp3"});
    EXPECT_TRUE(stage->touch_locked);
    EXPECT_EQ(stage->next_btn->getNumberOfRunningActions(), 1u) << "one press, no pulse";
    EXPECT_EQ(stage->restart_btn->getNumberOfRunningActions(), 1u) << "still pulsing";
    advance(0.45);
    EXPECT_EQ(sceneRequests(), Strings{});
    advance(0.1);
    EXPECT_EQ(sceneRequests(), Strings{kServingRequest});
}

TEST_F(View2ExitTest, TwoQuickTapsActOnce) {
    reachRestart();
    trace.clear();
    tapExit();
    tapExit();
    EXPECT_EQ(count("tap button.mp3"), 1u);
    advance(2.0);
    EXPECT_EQ(sceneRequests(), Strings{kRestartRequest});
}

// The old stage keeps running through the fade; its sizzle was stopped before the new one's.
TEST_F(View2ExitTest, RestartBuildsTheSameSkewerWithExactlyOneSizzle) {
    stick_item_main[3] = 3;
    stick_item_sub[3] = 6;
    reachRestart();
    const int grilled = Meet_sub_int;
    trace.clear();
    tapExit();
    EXPECT_EQ(stage->exit_choice, 2);
    EXPECT_EQ(audio()->loopingEffects(), 0u);
    advance(0.55);
    EXPECT_EQ(sceneRequests(), Strings{kRestartRequest});
    EXPECT_EQ(audio()->loopingEffects(), 1u);
    EXPECT_EQ(count("BBQskewer.mp3"), 1u);
    advance(1.1);
    ASSERT_EQ(runningScene(), "view_2");
    const auto* fresh = static_cast<view_2*>(
        engine::Director::getInstance()->getRunningScene()->getChildren().front());
    EXPECT_NE(fresh, stage);
    EXPECT_EQ(fresh->stick_items[3][1]->getTextureFileName(), "Stick_item_3_6_1.png");
    EXPECT_EQ(fresh->meat_states[1]->getTextureFileName(), "view_2_mite_2_1.png");
    EXPECT_EQ(fresh->stick_sprite->getOpacity(), 253);
    EXPECT_EQ(Meet_sub_int, grilled) << "the globals are left as they were";
    EXPECT_EQ(audio()->loopingEffects(), 1u);
}

TEST_F(View2ExitTest, LeavingThroughNextLeavesNoSizzleBehind) {
    reachBothButtons();
    tapExit();
    EXPECT_EQ(audio()->loopingEffects(), 0u);
    advance(2.0);
    ASSERT_EQ(runningScene(), "view_3");
    EXPECT_EQ(audio()->loopingEffects(), 0u);
}

// The settings panel's two ways home stop the stage's sizzle, so only the home screen's plays.
TEST_F(View2ExitTest, GoingHomeByTheBackKeyLeavesOnlyTheHomeScreensSizzle) {
    goHomeMidCooking([this] { pressKey(engine::KeyCode::kBack); });
}

TEST_F(View2ExitTest, GoingHomeByThePanelLeavesOnlyTheHomeScreensSizzle) {
    goHomeMidCooking([this] {
        const SettingPanel* panel = stage->setting_panel;
        const auto buttonAt = [panel](int i) {
            return panel->convertToWorldSpace(panel->settingButtons[i]->getPosition());
        };
        tap(buttonAt(0).x, buttonAt(0).y);
        advance(0.9);
        tap(buttonAt(1).x, buttonAt(1).y);
    });
}

TEST_F(View2ExitTest, HiddenButtonsAnswerNothing) {
    enterAndWaitForHint();
    trace.clear();
    tapExit();
    advance(1.0);
    EXPECT_EQ(effects(), Strings{});
    EXPECT_EQ(stage->exit_choice, 0);
    EXPECT_EQ(sceneRequests(), Strings{});
}

} // namespace
