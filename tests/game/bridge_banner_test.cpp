// The banner: room made on screen when the "home" placement arrives, full height and the
// host's own banner when it fails, and the stored ratio behind it.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "game/app/GameGlobals.h"
#include "game/bridge/CommanBridge.h"
#include "tests/support/GameFixture.h"

namespace {

// Feeds placement callbacks to the fake ads plugin and checks three results: the running scene's
// vertical scale, the stored ratio and the calls to the host. SetUp needs a running scene, whose
// scale is animated, and a loaded bridge, which listens to the plugin. The callbacks take effect
// on a later frame, so the tests step or advance before they look.
class BannerTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        scene = runEmptyScene();
        CommanBridge::getInstance()->loadKelvorn();
        trace.clear();
    }

    // No real ratio is negative, so -1 means that nothing was stored.
    static float storedRatio() {
        return engine::UserDefault::getInstance()->getFloatForKey(SettingKey::AdScaleRatio, -1.0f);
    }

    engine::Scene* scene = nullptr;
};

TEST_F(BannerTest, HomeReceivedSqueezesTheSceneOverOneSecond) {
    ads.receive("home");
    step(); // the callback arrives on the main thread
    // The target is stored and flushed at once, while the scene is still on its way there.
    EXPECT_FLOAT_EQ(storedRatio(), 0.914f);
    EXPECT_EQ(storeTrace(), (std::vector<std::string>{"AdScaleRatio=0.914", "flush"}));
    advance(0.5);
    // Halfway, the scale must lie strictly between 1.0 and 0.914; a jump to either end would fail.
    // Only the height changes, as the check of the X scale below confirms.
    EXPECT_LT(scene->getScaleY(), 1.0f);
    EXPECT_GT(scene->getScaleY(), 0.914f);
    advance(0.5);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.914f);
    EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"ADMOB ADS IS CREATE"}));
    std::vector<engine::TraceEvent> shown = trace.ofType("ads");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].str("op"), "show");
    EXPECT_EQ(shown[0].str("name"), "home");
}

TEST_F(BannerTest, HomeFailedReturnsToFullHeightAndAsksTheHost) {
    ads.receive("home");
    // Lets the one-second squeeze finish, so the failure starts from 0.914 and has a real way back
    // to 1.0.
    advance(1.1);
    trace.clear();
    ads.fail("home", "no fill");
    step();
    advance(1.0);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(storedRatio(), 1.0f);
    EXPECT_EQ(host.count("BannerLoad"), 1u);
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"AD NOT SHOW : home  : no fill", "AppLovinAd IS CREATE"}));
    EXPECT_EQ(storeTrace(), (std::vector<std::string>{"AdScaleRatio=1.0", "flush"}));
}

TEST_F(BannerTest, InterstitialPlacementNeverMovesTheView) {
    // Both outcomes are sent for the placement that is not the banner. The failure is still
    // logged, but no ratio is stored and the host is not asked for its banner.
    ads.receive("gameover");
    ads.fail("gameover", "timeout");
    advance(1.1);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_TRUE(storeTrace().empty());
    EXPECT_EQ(host.count("BannerLoad"), 0u);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"AD NOT SHOW : gameover  : timeout"}));
}

TEST_F(BannerTest, ScreenNotificationsChangeNothing) {
    for (plugins::AdsNotice notice :
         {plugins::AdsNotice::WillPresent, plugins::AdsNotice::DidDismiss,
          plugins::AdsNotice::WillDismiss, plugins::AdsNotice::WillLeave})
        ads.notify(notice, "home");
    // Longer than the one-second squeeze, so a scale change started by one of the notices would
    // show by now.
    advance(1.1);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_TRUE(storeTrace().empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(BannerTest, ResetViewScaleReadsTheStoredRatio) {
    // 0.5 is neither the full height nor the banner's 0.914, so the scene can reach it only by way
    // of the stored value.
    engine::UserDefault::getInstance()->setFloatForKey(SettingKey::AdScaleRatio, 0.5f);
    CommanBridge::getInstance()->resetViewScale();
    advance(1.0);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.5f);
}

TEST_F(BannerTest, SetUpWiresThePluginsInOrder) {
    // SetUp has already loaded the bridge once and cleared the trace. This second call therefore
    // also shows that loading repeats the whole wiring each time.
    CommanBridge::getInstance()->loadKelvorn();
    std::vector<std::string> steps;
    for (const engine::TraceEvent& e : trace.events()) {
        // The listener event has no name, which is why its expected line ends in a space.
        if (e.ev() == "ads") steps.push_back("ads " + e.str("op") + " " + e.str("name"));
        if (e.ev() == "analytics") steps.push_back("analytics " + e.str("op"));
        if (e.ev() == "review") steps.push_back("review " + e.str("op"));
    }
    EXPECT_EQ(steps,
              (std::vector<std::string>{"ads listener ", "ads cache gameover", "ads cache home",
                                        "analytics ad_tracking", "review listener"}));
    EXPECT_TRUE(trace.ofType("analytics")[0].flag("enabled"));
}

TEST_F(BannerTest, OneBridgeForTheProcess) {
    CommanBridge* first = CommanBridge::getInstance();
    EXPECT_EQ(CommanBridge::getInstance(), first);
    // The bridge stays outside the scene tree even while a scene is running.
    EXPECT_EQ(first->getParent(), nullptr);
}

using ViewScaleTest = GameFixture;

TEST_F(ViewScaleTest, WithNoSceneRunningTheRatioIsStillStored) {
    // This test uses the plain game fixture, which starts no scene. The assertion guards that
    // condition, since with a scene running the ratio would be applied as well as stored.
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    CommanBridge::getInstance()->setViewScaleRatio(0.92f);
    EXPECT_EQ(storeTrace(), (std::vector<std::string>{"AdScaleRatio=0.92", "flush"}));
    EXPECT_EQ(logLines().size(), 1u) << "said in the log";
}

} // namespace
