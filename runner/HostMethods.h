// The host activity's static methods and native callbacks as the game uses them: the
// scripted host and the desktop host provide these, and scripts may name them.
#pragma once

#include "engine/platform/HostCalls.h"

#include <array>
#include <string>

namespace runner {

struct HostMethod {
    const char* name;
    const char* signature;
};

inline constexpr std::array<HostMethod, 5> kHostMethods = {{
    {"showApplovinFullAd", engine::kHostBoolSignature},
    {"BannerLoad", engine::kHostVoidSignature},
    {"sharePhoto", engine::kHostStringSignature},
    {"showExitPop", engine::kHostVoidSignature},
    {"showLoadingBar", engine::kHostVoidSignature},
}};

inline constexpr std::array<const char*, 3> kHostCallbacks = {"saveShareCallback", "resetviewscale",
                                                              "resetviewscale1"};

// The method's signature, or null when the host has no such method.
inline const char* hostSignature(const std::string& name) {
    for (const HostMethod& method : kHostMethods)
        if (name == method.name) return method.signature;
    return nullptr;
}

} // namespace runner
