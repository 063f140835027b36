// The desktop player's routing, as the window and the web page use it: while the host's exit
// dialog is open, a finger that goes down answers it and never reaches the game, a finger that
// was already on the game stays the game's, the back key closes the top-most dialog or ad, and a
// player without a store opens no rating prompt.
#include "engine/platform/Application.h"
#include "engine/platform/HostCalls.h"
#include "engine/platform/headless/HeadlessView.h"
#include "game/bridge/HostActivity.h"
#include "plugins/Ads.h"
#include "plugins/RatingPrompt.h"
#include "runner/DesktopPlayer.h"
#include "runner/RunSetup.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>

namespace {

using engine::TouchPhase;

// The exit dialog's answers as the overlays draw them, in view pixels (the view shows the
// design frame one to one, top-left origin).
const engine::Vec2 kStay{320, 1136 - 685}, kLeave{320, 1136 - 565};

class DesktopPlayerTest : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Made once the data folder exists: the host copies shared pictures into it.
        player.emplace(options, dataFolder());
        engine::Application* app = runner::createGame();
        ASSERT_NE(app, nullptr);
        const std::string error = player->launch(*app, [](const std::string& name) {
            return std::unique_ptr<engine::GLView>(engine::HeadlessView::create(name, {640, 1136}));
        });
        ASSERT_EQ(error, "");
    }

    void openExitDialog() {
        const HostActivity::Method& dialog = HostActivity::kShowExitDialog;
        engine::HostCalls::callStaticVoid(HostActivity::kClassPath, dialog.name, dialog.signature);
        ASSERT_TRUE(player->host().exitDialogOpen());
    }

    runner::Options options;
    std::optional<runner::DesktopPlayer> player;
};

TEST_F(DesktopPlayerTest, AFingerThatGoesDownOverTheDialogAnswersIt) {
    openExitDialog();
    player->finger(TouchPhase::Began, 3, kLeave);
    player->finger(TouchPhase::Moved, 3, kLeave);
    EXPECT_FALSE(player->leaving());
    player->finger(TouchPhase::Ended, 3, kLeave);
    EXPECT_TRUE(player->leaving());
}

TEST_F(DesktopPlayerTest, AFingerAlreadyOnTheGameStaysTheGamesWhenTheDialogOpens) {
    player->finger(TouchPhase::Began, 0, kLeave);
    openExitDialog();
    player->finger(TouchPhase::Began, 1, kStay);
    player->finger(TouchPhase::Ended, 0, kLeave);
    EXPECT_FALSE(player->leaving());
    EXPECT_TRUE(player->host().exitDialogOpen());
    player->finger(TouchPhase::Ended, 1, kStay);
    EXPECT_FALSE(player->host().exitDialogOpen());
    EXPECT_FALSE(player->leaving());
}

TEST_F(DesktopPlayerTest, ACancelledFingerAnswersNothing) {
    openExitDialog();
    player->finger(TouchPhase::Began, 2, kLeave);
    player->finger(TouchPhase::Cancelled, 2, kLeave);
    EXPECT_FALSE(player->leaving());
    EXPECT_TRUE(player->host().exitDialogOpen());
}

TEST_F(DesktopPlayerTest, TheBackKeyClosesTheExitDialog) {
    openExitDialog();
    player->backKey(true);
    EXPECT_TRUE(player->host().exitDialogOpen());
    player->backKey(false);
    EXPECT_FALSE(player->host().exitDialogOpen());
    EXPECT_FALSE(player->leaving());
}

// An overlay the back key closes on the home screen, where the game's own back would open the
// exit dialog.
struct BackCase {
    const char* overlay;
    std::function<void(const std::string& dataFolder)> open;
};

void callHost(const HostActivity::Method& method, const std::string& argument = "") {
    const char* path = HostActivity::kClassPath;
    if (argument.empty())
        engine::HostCalls::callStaticBool(path, method.name, method.signature);
    else
        engine::HostCalls::callStaticVoidString(path, method.name, method.signature,
                                                argument.c_str());
}

const BackCase kBackCases[] = {
    {"interstitial", [](const std::string&) { plugins::Ads::show("gameover"); }},
    {"host's ad", [](const std::string&) { callHost(HostActivity::kShowFullAd); }},
    {"rating prompt", [](const std::string&) { plugins::RatingPrompt::show(true); }},
    {"share sheet",
     [](const std::string& data) {
         const std::string picture = data + "/shot.png";
         std::ofstream(picture) << "png";
         callHost(HostActivity::kSharePhoto, picture);
     }},
};

TEST_F(DesktopPlayerTest, TheBackKeyClosesTheTopMostOverlayAndDoesNotReachTheGame) {
    advance(6);
    for (const BackCase& each : kBackCases) {
        each.open(dataFolder());
        ASSERT_NE(player->title(), "Qorvash") << each.overlay;
        player->backKey(true);
        player->backKey(false);
        advance(0.1);
        EXPECT_EQ(player->title(), "Qorvash") << each.overlay;
        EXPECT_FALSE(player->host().exitDialogOpen()) << each.overlay;
    }
    player->backKey(true);
    player->backKey(false);
    advance(0.1);
    EXPECT_TRUE(player->host().exitDialogOpen());
}

TEST_F(DesktopPlayerTest, AnOverlayThatOpensWhileBackIsHeldLeavesTheReleaseToTheGame) {
    advance(6);
    player->backKey(true);
    plugins::RatingPrompt::show(true);
    player->backKey(false);
    advance(0.1);
    EXPECT_TRUE(player->host().exitDialogOpen());
}

// A page with no store behind it: the game's ask for a rating opens nothing, and every finger
// reaches the game.
class NoRatingPlayerTest : public DesktopPlayerTest {
  protected:
    NoRatingPlayerTest() { options.ratingPrompt = false; }
};

TEST_F(NoRatingPlayerTest, TheGamesAskForARatingOpensNothing) {
    advance(6);
    plugins::RatingPrompt::show(true);
    advance(0.1);
    EXPECT_EQ(player->title(), "Qorvash");
    player->backKey(true);
    player->backKey(false);
    advance(0.1);
    EXPECT_TRUE(player->host().exitDialogOpen()) << "the back key goes to the game";
}

} // namespace
