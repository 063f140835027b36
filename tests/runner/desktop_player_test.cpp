// The desktop player's routing, as the window and the web page use it: while the host's exit
// dialog is open, a finger that goes down answers it and never reaches the game, a finger that
// was already on the game stays the game's, and the back key closes the dialog.
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessView.h"
#include "engine/platform/HostCalls.h"
#include "game/bridge/HostActivity.h"
#include "runner/DesktopPlayer.h"
#include "runner/RunSetup.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::TouchPhase;

// The exit dialog's answers as the overlays draw them, in view pixels (the view shows the
// design frame one to one, top-left origin).
const engine::Vec2 kStay{320, 1136 - 685}, kLeave{320, 1136 - 565};

class DesktopPlayerTest : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::Application* app = runner::createGame();
        ASSERT_NE(app, nullptr);
        const std::string error = player.launch(*app, [](const std::string& name) {
            return std::unique_ptr<engine::GLView>(engine::HeadlessView::create(name, {640, 1136}));
        });
        ASSERT_EQ(error, "");
    }

    void openExitDialog() {
        const HostActivity::Method& dialog = HostActivity::kShowExitDialog;
        engine::HostCalls::callStaticVoid(HostActivity::kClassPath, dialog.name, dialog.signature);
        ASSERT_TRUE(player.host().exitDialogOpen());
    }

    runner::Options options;
    runner::DesktopPlayer player{options, dataFolder()};
};

TEST_F(DesktopPlayerTest, AFingerThatGoesDownOverTheDialogAnswersIt) {
    openExitDialog();
    player.finger(TouchPhase::Began, 3, kLeave);
    player.finger(TouchPhase::Moved, 3, kLeave);
    EXPECT_FALSE(player.leaving());
    player.finger(TouchPhase::Ended, 3, kLeave);
    EXPECT_TRUE(player.leaving());
}

TEST_F(DesktopPlayerTest, AFingerAlreadyOnTheGameStaysTheGamesWhenTheDialogOpens) {
    player.finger(TouchPhase::Began, 0, kLeave);
    openExitDialog();
    player.finger(TouchPhase::Began, 1, kStay);
    player.finger(TouchPhase::Ended, 0, kLeave);
    EXPECT_FALSE(player.leaving());
    EXPECT_TRUE(player.host().exitDialogOpen());
    player.finger(TouchPhase::Ended, 1, kStay);
    EXPECT_FALSE(player.host().exitDialogOpen());
    EXPECT_FALSE(player.leaving());
}

TEST_F(DesktopPlayerTest, ACancelledFingerAnswersNothing) {
    openExitDialog();
    player.finger(TouchPhase::Began, 2, kLeave);
    player.finger(TouchPhase::Cancelled, 2, kLeave);
    EXPECT_FALSE(player.leaving());
    EXPECT_TRUE(player.host().exitDialogOpen());
}

TEST_F(DesktopPlayerTest, TheBackKeyClosesTheExitDialog) {
    openExitDialog();
    player.backKey(true);
    EXPECT_TRUE(player.host().exitDialogOpen());
    player.backKey(false);
    EXPECT_FALSE(player.host().exitDialogOpen());
    EXPECT_FALSE(player.leaving());
}

} // namespace
