// The scripted world of headless runs.
#include "runner/ScriptedWorld.h"

#include "engine/platform/HostCalls.h"
#include "game/app/GameGlobals.h"
#include "runner/HostMethods.h"

#include <string_view>

namespace runner {

ScriptedWorld::ScriptedWorld() : host(AppActivityClassName) {
    host.provideBool("showApplovinFullAd", false);
    for (const HostMethod& method : kHostMethods) {
        const std::string_view signature = method.signature;
        if (signature == engine::kHostVoidSignature) host.provideVoid(method.name);
        if (signature == engine::kHostStringSignature) host.provideVoidString(method.name);
    }
    engine::HostCalls::install(&host);
}

ScriptedWorld::~ScriptedWorld() {
    engine::HostCalls::install(nullptr);
}

} // namespace runner
