// The ad plug-in: named placements that are cached, asked for and shown, and a listener told
// what happens to them. The game calls the static Ads facade; an AdsPlugin does the work.
#pragma once

#include <string>

namespace plugins {

// Callbacks arrive on the main thread, each with the placement's name.
class AdsListener {
  public:
    virtual ~AdsListener() = default;
    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name,
                                                   const std::string& error) = 0;
    virtual void adViewWillPresentScreen(const std::string& name) = 0;
    virtual void adViewDidDismissScreen(const std::string& name) = 0;
    virtual void adViewWillDismissScreen(const std::string& name) = 0;
    virtual void adViewWillLeaveApplication(const std::string& name) = 0;
};

class AdsPlugin {
  public:
    virtual ~AdsPlugin() = default;
    virtual void init() = 0;
    virtual void setListener(AdsListener* listener) = 0;
    virtual void cache(const std::string& name) = 0;
    virtual bool isAvailable(const std::string& name) = 0;
    // True when the placement went on screen.
    virtual bool show(const std::string& name) = 0;
};

// Every call emits one "ads" trace event; a null name or no installed plug-in logs one line
// and does nothing (isAvailable is then false).
class Ads {
  public:
    static void install(AdsPlugin* plugin); // not owned; nullptr uninstalls

    static void init();
    static void setListener(AdsListener* listener); // not owned; nullptr unregisters
    static void cache(const char* name);
    static bool isAvailable(const char* name);
    static void show(const char* name);
};

} // namespace plugins
