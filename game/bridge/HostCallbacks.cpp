// The host's native callbacks, handed to the main thread.
#include "game/bridge/HostCallbacks.h"

#include "engine/core/MainThreadQueue.h"
#include "game/base/Settings.h"
#include "game/bridge/CommanBridge.h"

namespace {

// Carries each host callback over to the main thread. The bridge is looked up inside the posted
// work, so it is also made there if none exists yet, not on the host's thread. If it cannot be
// made, the work is dropped.
void onMainThread(void (*work)(CommanBridge*)) {
    engine::MainThreadQueue::instance().post([work] {
        if (CommanBridge* bridge = CommanBridge::getInstance()) work(bridge);
    });
}

} // namespace

namespace HostCallbacks {

void saveShareCallback() {
    onMainThread([](CommanBridge* bridge) { bridge->shareDone(); });
}

void resetviewscale() {
    onMainThread([](CommanBridge* bridge) { bridge->setViewScaleRatio(ViewScale::kHostBanner); });
}

void resetviewscale1() {
    onMainThread([](CommanBridge* bridge) { bridge->setViewScaleRatio(ViewScale::kFull); });
}

} // namespace HostCallbacks
