// CommanBridge: the game's one gateway to the world outside the engine. It wires the ad and
// rating-prompt plug-ins, paces interstitials against rating prompts, makes room for a banner
// by squeezing the running scene, and calls the host activity (its own ads, the share sheet,
// the exit dialog, the loading bar). One instance per process, made on first use.
#pragma once

#include "engine/scene/Layer.h"
#include "plugins/Ads.h"
#include "plugins/RatingPrompt.h"

#include <string>

namespace engine {
class Scene;
}

// The stored banner squeeze taken at once by a scene that starts running while a banner shows,
// or that was shown at full height for a picture; nothing while the ratio is full height.
void takeBannerSqueeze(engine::Scene& scene);

class CommanBridge : public engine::Layer,
                     public plugins::AdsListener,
                     public plugins::RatingPromptListener {
  public:
    static CommanBridge* getInstance();

    ~CommanBridge() override;
    bool init() override;
    std::string typeName() const override { return "CommanBridge"; }

    // Registers the listeners, caches the placements; the splash calls it once.
    void loadKelvorn();
    // Every other call attempts an interstitial; the ones between offer the rating prompt.
    void showFullAd();
    void setViewScaleRatio(float ratio);
    void resetViewScale();
    void loadBanner();

    void showReviewPopUp();
    void openShareSheet(const char* text);
    void shareDone();
    void showExitDialog();
    void showLoadingBar();

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name,
                                           const std::string& error) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;

    void onDisplayAlert() override;
    void onDeclineToRate() override;
    void onRate() override;
    void onRemindLater() override;

    // The position in the interstitial / rating-prompt cycle: 0 before loadKelvorn, then 1 or 2.
    int fullAdTurn = 0;

    // Back to where a launch finds the bridge: no listener registered, the turn before
    // loadKelvorn. Makes no bridge where none was made.
    static void resetForLaunch();

  private:
    CommanBridge() = default;

    void interstitialAttempt();
    void offerReviewIfAllowed();
    void answerReview(int state, const char* name);

    static CommanBridge* instance_;
};
