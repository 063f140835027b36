// The scripted world of headless runs.
#include "runner/ScriptedWorld.h"

#include "engine/platform/HostCalls.h"
#include "game/bridge/HostActivity.h"

namespace runner {

ScriptedWorld::ScriptedWorld() : host(HostActivity::kClassPath) {
    HostActivity::offerEveryMethod(host);
    engine::HostCalls::install(&host);
}

ScriptedWorld::~ScriptedWorld() {
    engine::HostCalls::install(nullptr);
}

} // namespace runner
