// The ad plug-in as tests and the headless runner play it: what the ad network answers is
// said from outside (any thread), and the listener hears it on the main thread.
#pragma once

#include "plugins/Ads.h"
#include "plugins/MainThreadPoster.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace plugins {

// The screen notifications an ad sends while it is shown.
enum class AdsNotice { WillPresent, DidDismiss, WillDismiss, WillLeave };

class ScriptedAds : public AdsPlugin {
  public:
    // The placement has loaded: available from now on, and the listener hears it arrived.
    void receive(const std::string& name);
    // The placement failed to load: not available, and the listener hears the error.
    void fail(const std::string& name, const std::string& error);
    // Availability changes without a callback.
    void setAvailable(const std::string& name, bool available);
    void notify(AdsNotice notice, const std::string& name);

    void init() override {}
    void setListener(AdsListener* listener) override { listener_ = listener; }
    void cache(const std::string&) override {}
    bool isAvailable(const std::string& name) override;
    // Shows what is available; an available placement stays so (the network reloads it).
    bool show(const std::string& name) override { return isAvailable(name); }

  private:
    void deliver(const std::string& name, std::function<void(AdsListener&)> callback);

    AdsListener* listener_ = nullptr; // read and written on the main thread only
    std::mutex mutex_;
    std::set<std::string> available_;
    MainThreadPoster poster_;
};

} // namespace plugins
