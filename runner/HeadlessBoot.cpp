// The headless boot, apart from the rest of the setup: the page has no headless run.
#include "runner/RunSetup.h"

#include "engine/platform/headless/HeadlessRun.h"
#include "game/app/GameReset.h"

namespace runner {

std::string bootHeadless(engine::HeadlessRun& run, const std::string& dataDir,
                         const std::vector<std::string>& searchPaths, uint32_t seed) {
    if (std::string error = run.open(dataDir, searchPaths, seed); !error.empty()) return error;
    resetGame();
    return "";
}

} // namespace runner
