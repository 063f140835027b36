// The ad plug-in of the desktop player: placements answer a cache as the player's option says,
// and the state of the banner and the full-screen ad is there for the window to draw.
#pragma once

#include "plugins/ScriptedAds.h"

#include <string>
#include <vector>

namespace plugins {

// How the desktop ad network answers a cache.
enum class DesktopAdsMode { Fill, Fail, Silent };

enum class BannerState { Waiting, Shown, Failed };

// What the window draws over the game.
struct DesktopAdsView {
    BannerState banner = BannerState::Waiting;
    std::string bannerName;   // the banner placement shown or failed; empty while waiting
    std::string interstitial; // the full-screen placement open; empty when none
};

class DesktopAds : public ScriptedAds {
  public:
    // Placements named in `banners` are strips; every other placement is full-screen. A cache
    // is answered `latency` seconds of frames later (0: at once), as a network would.
    DesktopAds(DesktopAdsMode mode, std::vector<std::string> banners, float latency = 0);
    ~DesktopAds() override;

    void cache(const std::string& name) override;
    bool show(const std::string& name) override;

    const DesktopAdsView& view() const { return view_; }
    // The player's tap on the open full-screen ad.
    void closeInterstitial();

  protected:
    // The network's answer to a cache, as the mode says.
    virtual void answer(const std::string& name);

  private:
    bool isBanner(const std::string& name) const;

    DesktopAdsMode mode_ = DesktopAdsMode::Fill;
    std::vector<std::string> banners_;
    float latency_ = 0;
    DesktopAdsView view_;
};

} // namespace plugins
