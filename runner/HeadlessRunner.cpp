// The headless run.
#include "runner/HeadlessRunner.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/headless/HeadlessRun.h"
#include "game/app/GameReset.h"
#include "runner/Autoplay.h"
#include "runner/Interrupt.h"
#include "runner/RunFailure.h"
#include "runner/RunSetup.h"
#include "runner/ScenarioPlayer.h"
#include "runner/ScriptedWorld.h"
#include "runner/StateHashes.h"

#include <string>

namespace runner {

// An error from open is handed straight back with the game's state left as it was; the reset runs
// only once the engine's services are open.
std::string bootHeadless(engine::HeadlessRun& run, const std::string& dataDir,
                         const std::vector<std::string>& searchPaths, uint32_t seed) {
    if (std::string error = run.open(dataDir, searchPaths, seed); !error.empty()) return error;
    resetGame();
    return "";
}

// Builds everything around a single call of play, in the order folders, scripted world,
// application, view, launch, driver. A failure up to the opening of the view returns its own exit
// code, and play is then not called.
int runHeadless(const Options& options, const HeadlessPlay& play) {
    RunSetup setup;
    engine::HeadlessRun run;
    const auto boot = [&](const std::string& assets) {
        return bootHeadless(run, options.dataDir, {assets}, options.seed);
    };
    if (std::string error = setup.open(options, boot); !error.empty())
        return commandLineError(error);
    // Declared after run, so it is destroyed before it. That is why the run is closed by hand at
    // the end: left to run's destructor, the game would end with this world already gone.
    ScriptedWorld world;
    engine::Application* app = createGame();
    if (!app) return launchFailure("the game's application object was not made");
    if (options.colourOnlyContext) engine::GLView::setGLContextAttrs({8, 8, 8, 8, 0, 0});
    if (const std::string error = run.openView("qorvash", options.size); !error.empty())
        return launchFailure(error.c_str());
    // A launch that returns false is only logged; play still gets its driver.
    if (!app->applicationDidFinishLaunching()) engine::log("runner: the launch reported failure");
    engine::HeadlessDriver driver(run);
    // A script line's end is drawn: it is the frame a `shot` after it may look at.
    driver.setDrawing(engine::Drawing::LastOfEachStep);
    driver.setOutputFolder(options.shotsDir);
    // A caught signal stops the driver rather than the process, so play can return and the run is
    // still closed in order.
    driver.setStopWhen([] { return interruptSignal() != 0; });
    StateHashes hashes(driver, options.hashEvery, options.dumpOnDiff);
    driver.setFrameObserver([&hashes](bool done) {
        if (done) hashes.afterFrame();
    });
    const int code = play(driver, world);
    // The game ends here, while the trace and the scripted world still listen.
    run.close();
    return code;
}

int runScript(const Options& options, const std::vector<Command>& commands) {
    return runHeadless(options, [&](engine::HeadlessDriver& driver, ScriptedWorld& world) {
        return ScenarioPlayer(driver, world).play(commands);
    });
}

int runAutoplay(const Options& options) {
    return runHeadless(options, [](engine::HeadlessDriver& driver, ScriptedWorld&) {
        // Autoplay looks only at its shots; each draws the frame it writes.
        driver.setDrawing(engine::Drawing::OnDemand);
        Autoplay autoplay(driver);
        const int code = autoplay.play();
        // Noted here because autoplay, which holds the line, is gone once the lambda returns.
        if (code != 0) noteFailure(autoplay.lastLine());
        return code;
    });
}

} // namespace runner
