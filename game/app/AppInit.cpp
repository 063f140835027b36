// The app-init entry.
#include "game/app/AppInit.h"

#include "engine/core/Log.h"
#include "game/app/AppDelegate.h"

#include <new>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace {

void announce() {
#if defined(__ANDROID__)
    __android_log_print(ANDROID_LOG_DEBUG, "main", "appInit");
#else
    engine::debugLog("main: appInit");
#endif
}

} // namespace

void appInit(_JNIEnv*) {
    announce();
    // A second call keeps the one application object: a second one would take over the
    // engine's hooks and leave the first orphaned.
    if (engine::Application::getInstance()) {
        engine::log("appInit: the application object exists already");
        return;
    }
    if (!new (std::nothrow) AppDelegate()) engine::log("appInit: out of memory");
}
