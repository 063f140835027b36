// The desktop ad network.
#include "plugins/DesktopAds.h"

#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace plugins {

// Plays an ad network on the desktop: cache() leads to answer(), at once or through the scheduler,
// and the mode picks the outcome. show() and closeInterstitial() then move `view_`, the state the
// window draws, and notify about full-screen ads.
DesktopAds::DesktopAds(DesktopAdsMode mode, std::vector<std::string> banners, float latency)
    : mode_(mode), banners_(std::move(banners)), latency_(latency) {}

DesktopAds::~DesktopAds() {
    // A delayed answer captures `this`, so it must not outlive the object.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void DesktopAds::cache(const std::string& name) {
    if (mode_ == DesktopAdsMode::Silent) return;
    if (latency_ <= 0) {
        answer(name);
        return;
    }
    // The key carries the name, so placements waiting together have separate entries; the lambda
    // copies the name because the caller's string may be gone by then.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        this, "answer " + name, [this, name] { answer(name); }, latency_, false);
}

void DesktopAds::answer(const std::string& name) {
    switch (mode_) {
    case DesktopAdsMode::Fill:
        receive(name);
        break;
    case DesktopAdsMode::Fail:
        fail(name, "no fill on the desktop");
        // Only banners have a failed state to draw; a full-screen failure leaves `view_` alone.
        if (!isBanner(name)) break;
        view_.banner = BannerState::Failed;
        view_.bannerName = name;
        break;
    case DesktopAdsMode::Silent:
        break;
    }
}

bool DesktopAds::show(const std::string& name) {
    if (!ScriptedAds::show(name)) return false;
    if (isBanner(name)) {
        view_.banner = BannerState::Shown;
        view_.bannerName = name;
        return true;
    }
    // One full-screen ad at a time: a second show returns false until the first is closed.
    if (!view_.interstitial.empty()) return false;
    view_.interstitial = name;
    notify(AdsNotice::WillPresent, name);
    return true;
}

void DesktopAds::closeInterstitial() {
    if (view_.interstitial.empty()) return;
    notify(AdsNotice::WillDismiss, view_.interstitial);
    notify(AdsNotice::DidDismiss, view_.interstitial);
    // Cleared last, since both notices pass this name.
    view_.interstitial.clear();
}

bool DesktopAds::isBanner(const std::string& name) const {
    return std::find(banners_.begin(), banners_.end(), name) != banners_.end();
}

} // namespace plugins
