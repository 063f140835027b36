// The desktop ad plug-in: how a cache is answered in each mode, and the banner and full-screen
// ad state the window draws.
#include "trace_fixture.h"
#include "plugins/Ads.h"
#include "plugins/DesktopAds.h"

#include "engine/scene/Director.h"

namespace plugins {
namespace {

// Plays the desktop ad plug-in through the ads facade in its fill, fail and silent modes, and once
// with a delay. Caching a placement queues an answer, draining the main-thread queue delivers it
// to the recorder, and view() shows the banner and full-screen state that results. The placement
// "strip" is declared a banner when the plug-in is built; "full" is not, and so opens as a
// full-screen ad. The delayed case is driven by the director's steps in place of the fixture's
// drain.
class Heard : public AdsListener {
  public:
    void adViewDidReceiveAd(const std::string& n) override { lines.push_back("received " + n); }
    void adViewDidFailToReceiveAdWithError(const std::string& n, const std::string& e) override {
        lines.push_back("failed " + n + ": " + e);
    }
    void adViewWillPresentScreen(const std::string& n) override {
        lines.push_back("will present " + n);
    }
    void adViewDidDismissScreen(const std::string& n) override {
        lines.push_back("did dismiss " + n);
    }
    void adViewWillDismissScreen(const std::string& n) override {
        lines.push_back("will dismiss " + n);
    }
    void adViewWillLeaveApplication(const std::string& n) override {
        lines.push_back("will leave " + n);
    }
    std::vector<std::string> lines;
};

class DesktopAdsTest : public TraceFixture {
  protected:
    // Leaves the plug-in in the state after both placements were answered. The listener is set
    // before the caches and the queue is drained at the end, so the answers are already in heard_
    // when a test begins.
    void start(DesktopAdsMode mode) {
        ads_ = std::make_unique<DesktopAds>(mode, std::vector<std::string>{"strip"});
        Ads::install(ads_.get());
        Ads::setListener(&heard_);
        Ads::cache("strip");
        Ads::cache("full");
        drain();
    }
    void TearDown() override {
        Ads::install(nullptr);
        TraceFixture::TearDown();
    }

    std::unique_ptr<DesktopAds> ads_;
    Heard heard_;
};

TEST_F(DesktopAdsTest, FilledBannerIsDrawnOnceTheGameShowsIt) {
    start(DesktopAdsMode::Fill);
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"received strip", "received full"}));
    // Receiving a banner is not enough to draw it: it stays Waiting until the game calls show.
    EXPECT_EQ(ads_->view().banner, BannerState::Waiting);
    Ads::show("strip");
    EXPECT_EQ(ads_->view().banner, BannerState::Shown);
    EXPECT_EQ(ads_->view().bannerName, "strip");
    EXPECT_TRUE(ads_->view().interstitial.empty());
}

TEST_F(DesktopAdsTest, FullScreenAdOpensAndClosesWithItsNotices) {
    start(DesktopAdsMode::Fill);
    heard_.lines.clear();
    Ads::show("full");
    // The second show comes while the ad is still open. It is refused with a false result and
    // queues no second "will present".
    Ads::show("full");
    EXPECT_EQ(ads_->view().interstitial, "full");
    EXPECT_FALSE(trace_.ofType("ads").back().flag("result"));
    ads_->closeInterstitial();
    // Closing twice is harmless: the second call finds nothing open, so the list below holds one
    // pair of dismiss notices.
    ads_->closeInterstitial();
    EXPECT_TRUE(ads_->view().interstitial.empty());
    drain();
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"will present full", "will dismiss full",
                                                      "did dismiss full"}));
    // After closing, the ad can be shown again without another cache.
    Ads::show("full");
    EXPECT_EQ(ads_->view().interstitial, "full");
}

TEST_F(DesktopAdsTest, FailingNetworkReportsEveryPlacementAndShowsNothing) {
    start(DesktopAdsMode::Fail);
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"failed strip: no fill on the desktop",
                                                      "failed full: no fill on the desktop"}));
    EXPECT_EQ(ads_->view().banner, BannerState::Failed);
    EXPECT_EQ(ads_->view().bannerName, "strip");
    // Showing after a failure changes nothing: the banner stays Failed and no full-screen ad
    // opens.
    Ads::show("strip");
    Ads::show("full");
    EXPECT_EQ(ads_->view().banner, BannerState::Failed);
    EXPECT_TRUE(ads_->view().interstitial.empty());
}

TEST_F(DesktopAdsTest, SilentNetworkNeverAnswers) {
    start(DesktopAdsMode::Silent);
    EXPECT_TRUE(heard_.lines.empty());
    EXPECT_FALSE(Ads::isAvailable("strip"));
    EXPECT_FALSE(Ads::isAvailable("full"));
    // With no answer the banner keeps the same Waiting state it has when filled but not yet shown,
    // so availability is what tells the two apart.
    EXPECT_EQ(ads_->view().banner, BannerState::Waiting);
}

TEST_F(DesktopAdsTest, NetworkWithLatencyAnswersThatManySecondsOfFramesLater) {
    engine::Director* director = engine::Director::getInstance();
    // The director is one shared instance, so it is reset before the frames are counted and again
    // at the end to leave nothing for other tests.
    director->reset();
    ads_ =
        std::make_unique<DesktopAds>(DesktopAdsMode::Fill, std::vector<std::string>{"strip"}, 1.0f);
    Ads::install(ads_.get());
    Ads::setListener(&heard_);
    Ads::cache("strip");
    // The latency is one second and the sixtieth step is the one that completes it, so 59 steps
    // stop just short. There is no drain() here, because stepping the director also delivers
    // queued callbacks.
    for (int frame = 0; frame < 59; ++frame)
        director->step();
    EXPECT_TRUE(heard_.lines.empty());
    EXPECT_FALSE(Ads::isAvailable("strip"));
    director->step(); // the answer comes on the frame a second has passed
    director->step(); // and reaches the listener on the next
    EXPECT_EQ(heard_.lines, (std::vector<std::string>{"received strip"}));
    ads_.reset(); // a pending answer dies with the plug-in
    director->reset();
}

} // namespace
} // namespace plugins
