// CommanBridge: plug-in wiring, interstitial pacing, the banner's room on screen, the rating
// prompt and its persisted answer, and the host activity's share sheet, exit dialog and
// loading bar. Everything is best effort: nothing is reported to the caller or the player.
#include "game/bridge/CommanBridge.h"

#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/platform/HostCalls.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"
#include "game/bridge/HostActivity.h"
#include "plugins/Analytics.h"

#include <cstdio>
#include <new>

namespace {

// Ties the game to the ad, rating and analytics plug-ins and to the host activity through one
// bridge object. loadKelvorn comes first: it registers the bridge as listener and starts the turn
// count that showFullAd advances. Banner results end in a stored height ratio, which
// resetViewScale animates onto the running scene and takeBannerSqueeze sets directly on a scene it
// is given. A full-screen ad is sought from the plug-in, then from the host, and failing both the
// turn goes to the rating prompt. The prompt's stored answer decides whether later offers go
// through.
constexpr const char* kBannerPlacement = "home";
constexpr const char* kInterstitialPlacement = "gameover";
constexpr const char* kProduct = "Qorvash";
constexpr const char* kPlatform = "Android";

constexpr float kViewScaleDuration = 1.0f;
// The pacing cycle: turn 1 attempts an interstitial, turn 2 offers the rating prompt.
constexpr int kInterstitialTurn = 1;
constexpr int kCycleEnd = 3;

// "Qorvash_Android_<what>", the name every analytics screen of the bridge goes by.
std::string analyticsName(const char* what) {
    char name[128];
    // snprintf cuts a name that is too long to 127 characters and still terminates it, so the
    // buffer is not overrun.
    std::snprintf(name, sizeof name, "%s_%s_%s", kProduct, kPlatform, what);
    return name;
}

int reviewState() {
    return readSetting(Setting::isReviewCancle);
}

void callHostVoid(const HostActivity::Method& method) {
    engine::HostCalls::callStaticVoid(AppActivityClassName, method.name, method.signature);
}

} // namespace

// Sets the scale without an action, so the scene does not visibly shrink. A ratio of 1.0 leaves
// the scene's present scale alone, so this cannot undo a squeeze; resetViewScale does that.
void takeBannerSqueeze(engine::Scene& scene) {
    const float ratio = readSetting(Setting::AdScaleRatio);
    if (ratio < ViewScale::kFull) scene.setScaleY(ratio);
}

CommanBridge* CommanBridge::instance_ = nullptr;

// Callers must allow for null: a failed allocation is logged and leaves instance_ unset, so the
// next call tries again.
CommanBridge* CommanBridge::getInstance() {
    if (instance_) return instance_;
    instance_ = new (std::nothrow) CommanBridge();
    if (!instance_) {
        engine::log("CommanBridge: out of memory");
        return nullptr;
    }
    instance_->init();
    return instance_;
}

CommanBridge::~CommanBridge() = default;

// Clears the plug-in listeners whether or not a bridge exists. An existing bridge is kept, and so
// are the stored ratio and rating answer.
void CommanBridge::resetForLaunch() {
    plugins::Ads::setListener(nullptr);
    plugins::RatingPrompt::setListener(nullptr);
    if (instance_) instance_->fullAdTurn = 0;
}

bool CommanBridge::init() {
    engine::Layer::init();
    return true;
}

void CommanBridge::loadKelvorn() {
    // Registered before the cache calls, so that a result that comes back early already finds its
    // listener.
    plugins::Ads::setListener(this);
    plugins::Ads::cache(kInterstitialPlacement);
    fullAdTurn = kInterstitialTurn;
    plugins::Ads::cache(kBannerPlacement);
    plugins::Analytics::enableAdvertisingTracking(true);
    plugins::RatingPrompt::setListener(this);
    // Run once per launch, this is what limits a stored 2 to the run that stored it: an answer
    // given later in this run stays 2 until the next launch gets here.
    allowPostponedReview();
}

// From turn 1, the first call attempts an interstitial and leaves 2; the second makes no attempt,
// reaches 3, offers the prompt and goes back to 1. Before loadKelvorn the turn is 0, so a call
// merely moves it to 1.
void CommanBridge::showFullAd() {
    if (fullAdTurn == kInterstitialTurn) interstitialAttempt();
    ++fullAdTurn;
    if (fullAdTurn != kCycleEnd) return;
    offerReviewIfAllowed();
    fullAdTurn = kInterstitialTurn;
}

void CommanBridge::interstitialAttempt() {
    if (plugins::Ads::isAvailable(kInterstitialPlacement)) {
        plugins::Ads::show(kInterstitialPlacement);
        return;
    }
    // The host is asked only when the plug-in has no interstitial ready, so one turn does not show
    // both.
    engine::HostResult shown = engine::HostCalls::callStaticBool(
        AppActivityClassName, HostActivity::kShowFullAd.name, HostActivity::kShowFullAd.signature);
    if (shown.found) engine::debugLog("ShowApplovinFullAd");
    engine::debugLog("full ad result = %d", shown.value ? 1 : 0);
    // A false answer gives this turn to the rating prompt, provided the stored state is still 0.
    if (!shown.value) offerReviewIfAllowed();
}

void CommanBridge::offerReviewIfAllowed() {
    if (reviewState() == ReviewState::kMayAsk) showReviewPopUp();
}

void CommanBridge::setViewScaleRatio(float ratio) {
    // The store must be written first, because resetViewScale takes its ratio from there and not
    // from an argument.
    writeSetting(Setting::AdScaleRatio, ratio);
    resetViewScale();
}

void CommanBridge::resetViewScale() {
    const float ratio = readSetting(Setting::AdScaleRatio);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // A host callback may come before the first scene runs: the ratio stays stored for the
    // share screenshot, and there is nothing to scale yet.
    if (!running) {
        engine::log("resetViewScale: no running scene");
        return;
    }
    // The width goes to 1.0 and only the height follows the ratio: at 0.914 the scene gives up 8.6
    // percent of its height over one second.
    running->runAction(engine::ScaleTo::create(kViewScaleDuration, 1.0f, ratio));
}

void CommanBridge::loadBanner() {
    engine::debugLog("AppLovinAd IS CREATE");
    callHostVoid(HostActivity::kLoadBanner);
}

void CommanBridge::adViewDidReceiveAd(const std::string& name) {
    // The listener serves both placements, but only the banner takes room from the scene.
    if (name != kBannerPlacement) return;
    engine::debugLog("ADMOB ADS IS CREATE");
    plugins::Ads::show(kBannerPlacement);
    setViewScaleRatio(ViewScale::kAdBanner);
}

void CommanBridge::adViewDidFailToReceiveAdWithError(const std::string& name,
                                                     const std::string& error) {
    engine::debugLog("AD NOT SHOW : %s  : %s", name.c_str(), error.c_str());
    if (name != kBannerPlacement) return;
    // Full height returns before the host is asked for its own banner; if the host then reports
    // one through resetviewscale, the scene is squeezed again, to 0.92.
    setViewScaleRatio(ViewScale::kFull);
    loadBanner();
}

void CommanBridge::adViewWillPresentScreen(const std::string&) {}

void CommanBridge::adViewDidDismissScreen(const std::string&) {}

void CommanBridge::adViewWillDismissScreen(const std::string&) {}

void CommanBridge::adViewWillLeaveApplication(const std::string&) {}

// Does not look at the stored answer; offerReviewIfAllowed does that. A direct call therefore goes
// to the plug-in even when the state is 1 or 2.
void CommanBridge::showReviewPopUp() {
    engine::debugLog("Vandrel Ads 2");
    plugins::RatingPrompt::show(true);
    engine::debugLog("Vandrel Ads 3");
    plugins::Analytics::logScreen(analyticsName("showReviewPopUp").c_str());
    engine::debugLog("Vandrel Ads 4");
    plugins::Analytics::dispatch();
}

void CommanBridge::onDisplayAlert() {}

void CommanBridge::onDeclineToRate() {
    answerReview(ReviewState::kNotThisRun, "onDeclineToRate");
}

void CommanBridge::onRate() {
    answerReview(ReviewState::kRated, "onRate");
}

void CommanBridge::onRemindLater() {
    answerReview(ReviewState::kNotThisRun, "onRemindLater");
}

// The three answers end here. Declining and postponing both store 2, which the next launch clears,
// while rating stores 1, which allowPostponedReview leaves in place.
void CommanBridge::answerReview(int state, const char* name) {
    writeSetting(Setting::isReviewCancle, state);
    plugins::Analytics::logScreen(analyticsName(name).c_str());
    plugins::Analytics::dispatch();
}

void CommanBridge::openShareSheet(const char* text) {
    // With no file there is nothing to report or share, and no end-of-share callback to wait for.
    if (!text) {
        engine::log("openShareSheet: no file to share");
        isShareRunning = false;
        return;
    }
    plugins::Analytics::logEvent(kProduct, text, "openShareSheet", 1);
    engine::HostResult shared = engine::HostCalls::callStaticVoidString(
        AppActivityClassName, HostActivity::kSharePhoto.name, HostActivity::kSharePhoto.signature,
        text);
    // Without a share sheet no end-of-share callback ever comes; keep the share button alive.
    if (!shared.done) isShareRunning = false;
}

void CommanBridge::shareDone() {
    isShareRunning = false;
}

void CommanBridge::showExitDialog() {
    callHostVoid(HostActivity::kShowExitDialog);
}

void CommanBridge::showLoadingBar() {
    callHostVoid(HostActivity::kShowLoadingBar);
}
