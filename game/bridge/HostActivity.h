// The host activity as the game meets it, written down once: its class path, the five static
// methods the game calls with their JNI signatures, and the three native methods it calls
// back. The bridge calls through these; the runner's scripted and desktop hosts, its scenario
// scripts and the tests offer and name exactly these.
#pragma once

#include "engine/platform/HostCalls.h"
#include "game/bridge/HostCallbacks.h"

#include <array>
#include <string>

namespace engine {
class ScriptedHost;
}

namespace HostActivity {

// Slash-separated, as JNI finds classes; set by the build.
inline constexpr const char* kClassPath = QORVASH_HOST_CLASS;

struct Method {
    const char* name;
    const char* signature;
};

inline constexpr Method kShowFullAd{"showApplovinFullAd", engine::kHostBoolSignature};
inline constexpr Method kLoadBanner{"BannerLoad", engine::kHostVoidSignature};
inline constexpr Method kSharePhoto{"sharePhoto", engine::kHostStringSignature};
inline constexpr Method kShowExitDialog{"showExitPop", engine::kHostVoidSignature};
inline constexpr Method kShowLoadingBar{"showLoadingBar", engine::kHostVoidSignature};
inline constexpr std::array<Method, 5> kMethods = {kShowFullAd, kLoadBanner, kSharePhoto,
                                                   kShowExitDialog, kShowLoadingBar};

struct Callback {
    const char* name;
    void (*run)();
};

inline constexpr Callback kShareEnded{"saveShareCallback", HostCallbacks::saveShareCallback};
inline constexpr Callback kBannerShown{"resetviewscale", HostCallbacks::resetviewscale};
inline constexpr Callback kBannerGone{"resetviewscale1", HostCallbacks::resetviewscale1};
inline constexpr std::array<Callback, 3> kCallbacks = {kShareEnded, kBannerShown, kBannerGone};

// Null when the activity has no method or callback of that name.
const Method* findMethod(const std::string& name);
const Callback* findCallback(const std::string& name);
// The names, in order, joined by ", ", for messages that say what is known.
std::string methodNames();
std::string callbackNames();

// Makes `host` offer all five methods, recording each call; the "()Z" one returns false.
void offerEveryMethod(engine::ScriptedHost& host);

} // namespace HostActivity
