// Scripted ad network answers.
#include "plugins/ScriptedAds.h"

#include "engine/core/Log.h"

namespace plugins {

// The change of availability is made at once on the calling thread, and only the callback is
// posted. A listener that asks isAvailable from inside the callback therefore already finds the
// placement there, unless a later call has changed it again.
void ScriptedAds::receive(const std::string& name) {
    setAvailable(name, true);
    deliver(name, [name](AdsListener& listener) { listener.adViewDidReceiveAd(name); });
}

void ScriptedAds::fail(const std::string& name, const std::string& error) {
    setAvailable(name, false);
    // The name and the error are captured by value because the callback runs after this call has
    // returned, when the caller's strings may be gone.
    deliver(name, [name, error](AdsListener& listener) {
        listener.adViewDidFailToReceiveAdWithError(name, error);
    });
}

void ScriptedAds::setAvailable(const std::string& name, bool available) {
    // The lock covers the set alone and is released before receive or fail posts anything.
    std::lock_guard lock(mutex_);
    if (available)
        available_.insert(name);
    else
        available_.erase(name);
}

void ScriptedAds::notify(AdsNotice notice, const std::string& name) {
    deliver(name, [notice, name](AdsListener& listener) {
        // A notice leaves availability as it was, so a dismissed ad can be shown again.
        switch (notice) {
        case AdsNotice::WillPresent:
            listener.adViewWillPresentScreen(name);
            break;
        case AdsNotice::DidDismiss:
            listener.adViewDidDismissScreen(name);
            break;
        case AdsNotice::WillDismiss:
            listener.adViewWillDismissScreen(name);
            break;
        case AdsNotice::WillLeave:
            listener.adViewWillLeaveApplication(name);
            break;
        }
    });
}

bool ScriptedAds::isAvailable(const std::string& name) {
    std::lock_guard lock(mutex_);
    return available_.count(name) > 0;
}

// The listener is looked up when the callback runs, so one set meanwhile still hears it.
void ScriptedAds::deliver(const std::string& name, std::function<void(AdsListener&)> callback) {
    poster_.post([this, name, callback = std::move(callback)] {
        if (listener_)
            callback(*listener_);
        else
            engine::debugLog("ads: callback for %s dropped: no listener set", name.c_str());
    });
}

} // namespace plugins
