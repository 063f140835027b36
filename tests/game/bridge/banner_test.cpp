// The banner: room made on screen when the "home" placement arrives, full height and the
// host's own banner when it fails, and the stored ratio behind it.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"
#include "game/bridge/CommanBridge.h"
#include "tests/support/GameFixture.h"

namespace {

// The tests play the ad plug-in's part: they report a placement as received, failed or changed,
// let frames run, and then check three results, the scene's vertical scale, the stored ratio and
// the ordered list from outside(). SetUp starts a scene first, so there is something to scale, and
// then sets up the bridge so it listens to the plug-in. The ratio is stored when the callback is
// handled, while the scene takes a further second to reach it.
class BannerTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        scene = runEmptyScene();
        CommanBridge::getInstance()->loadKelvorn();
        // Setting up the bridge writes ads, setting and flush events of its own, which would
        // otherwise come first in outside().
        trace.clear();
    }

    // Log lines, plug-in shows, settings, flushes and host calls as short lines, in order.
    std::vector<std::string> outside() const {
        std::vector<std::string> lines;
        for (const engine::TraceEvent& e : trace.events()) {
            if (e.ev() == "log") lines.push_back("log " + e.str("text"));
            // Of the plug-in's operations only "show" is listed, so caching or listener events do
            // not disturb the expected order.
            if (e.ev() == "ads" && e.str("op") == "show") lines.push_back("show " + e.str("name"));
            if (e.ev() == "setting" || e.ev() == "flush") lines.push_back(storeLine(e));
            if (e.ev() == "host") lines.push_back("host " + e.str("method"));
        }
        return lines;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(BannerTest, HomeReceivedSqueezesTheSceneOverOneSecond) {
    ads.receive("home");
    step(); // the callback arrives on the main thread
    // The new ratio is already stored after one frame, long before the scene has reached it.
    EXPECT_FLOAT_EQ(storedAdScaleRatio(), 0.914f);
    EXPECT_EQ(outside(), (std::vector<std::string>{"log ADMOB ADS IS CREATE", "show home",
                                                   "AdScaleRatio=0.914", "flush"}));
    advance(0.5);
    EXPECT_LT(scene->getScaleY(), 1.0f);
    // Halfway through, the scale lies strictly between 1 and 0.914, which shows a gradual move and
    // not a jump.
    EXPECT_GT(scene->getScaleY(), 0.914f);
    advance(0.5);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.914f);
    EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
    EXPECT_EQ(trace.count("ads"), 1u);
}

TEST_F(BannerTest, HomeFailedReturnsToFullHeightAndAsksTheHost) {
    ads.receive("home");
    // Lets the first squeeze finish, so the failure below has a reduced height to undo.
    advance(1.1);
    trace.clear();
    ads.fail("home", "no fill");
    step();
    advance(1.0);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(storedAdScaleRatio(), 1.0f);
    EXPECT_EQ(host.count("BannerLoad"), 1u);
    // The restored ratio is flushed before the host is asked for its banner.
    EXPECT_EQ(outside(),
              (std::vector<std::string>{"log AD NOT SHOW : home  : no fill", "AdScaleRatio=1.0",
                                        "flush", "log AppLovinAd IS CREATE", "host BannerLoad"}));
}

TEST_F(BannerTest, InterstitialPlacementNeverMovesTheView) {
    ads.receive("gameover");
    ads.fail("gameover", "timeout");
    advance(1.1);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
    // No setting event at all: the ratio was not even rewritten with the same value. The failure
    // of this placement leaves just its log line.
    EXPECT_TRUE(storeTrace().empty());
    EXPECT_EQ(host.count("BannerLoad"), 0u);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"AD NOT SHOW : gameover  : timeout"}));
}

TEST_F(BannerTest, ScreenNotificationsChangeNothing) {
    for (plugins::AdsNotice notice :
         {plugins::AdsNotice::WillPresent, plugins::AdsNotice::DidDismiss,
          plugins::AdsNotice::WillDismiss, plugins::AdsNotice::WillLeave})
        ads.notify(notice, "home");
    // Long enough for the notices to arrive and for a one-second scale change, had one started, to
    // finish.
    advance(1.1);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_TRUE(storeTrace().empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(BannerTest, ResetViewScaleReadsTheStoredRatio) {
    // Written straight to the store, past the bridge, so reaching 0.5 proves that the ratio is
    // read back from there.
    engine::UserDefault::getInstance()->setFloatForKey(SettingKey::AdScaleRatio, 0.5f);
    CommanBridge::getInstance()->resetViewScale();
    advance(1.0);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.5f);
}

TEST_F(BannerTest, ResetViewScaleWithoutAStoredRatioKeepsFullHeight) {
    // -1 means that nothing is stored. It must not be used as a scale, since a negative one would
    // turn the scene upside down.
    ASSERT_FLOAT_EQ(storedAdScaleRatio(), -1.0f);
    CommanBridge::getInstance()->resetViewScale();
    advance(1.0);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
}

TEST_F(BannerTest, SetUpWiresThePluginsInOrder) {
    // A leftover answer of 2 makes the reset to 0 visible as a write. The trace is cleared
    // afterwards to keep this write out of the list.
    engine::UserDefault::getInstance()->setIntegerForKey(SettingKey::isReviewCancle, 2);
    trace.clear();
    CommanBridge::getInstance()->loadKelvorn();
    std::vector<std::string> steps;
    for (const engine::TraceEvent& e : trace.events()) {
        // The space is added even when the event has no name, which is why the expected first
        // entry is "ads listener " with a trailing blank.
        if (e.ev() == "ads") steps.push_back("ads " + e.str("op") + " " + e.str("name"));
        if (e.ev() == "analytics") steps.push_back("analytics " + e.str("op"));
        if (e.ev() == "review") steps.push_back("review " + e.str("op"));
        if (e.ev() == "setting" || e.ev() == "flush") steps.push_back(storeLine(e));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"ads listener ", "ads cache gameover",
                                               "ads cache home", "analytics ad_tracking",
                                               "review listener", "isReviewCancle=0", "flush"}));
    EXPECT_TRUE(trace.ofType("analytics")[0].flag("enabled"));
}

TEST_F(BannerTest, OneBridgeForTheProcess) {
    CommanBridge* first = CommanBridge::getInstance();
    EXPECT_EQ(CommanBridge::getInstance(), first);
    // Having no parent, the bridge is not part of a scene's tree.
    EXPECT_EQ(first->getParent(), nullptr);
}

using ViewScaleTest = GameFixture;

TEST_F(ViewScaleTest, WithNoSceneRunningTheRatioIsStillStored) {
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    CommanBridge::getInstance()->setViewScaleRatio(0.92f);
    // Without a scene there is nothing to scale, but the value is still written and flushed, so a
    // later reset can read it.
    EXPECT_EQ(storeTrace(), (std::vector<std::string>{"AdScaleRatio=0.92", "flush"}));
    EXPECT_EQ(logLines().size(), 1u) << "said in the log";
}

} // namespace
