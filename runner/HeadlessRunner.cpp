// The headless run.
#include "runner/HeadlessRunner.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessView.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/bridge/HostActivity.h"
#include "plugins/Analytics.h"
#include "plugins/RatingPrompt.h"
#include "plugins/ScriptedAds.h"
#include "plugins/ScriptedRatingPrompt.h"
#include "runner/Autoplay.h"
#include "runner/RunSetup.h"
#include "runner/ScenarioPlayer.h"

#include <functional>
#include <memory>

namespace runner {
namespace {

// The scripted stand-ins for everything outside the game, installed for one run.
class ScriptedWorld {
  public:
    ScriptedWorld() : host_(HostActivity::kClassPath) {
        HostActivity::offerEveryMethod(host_);
        engine::HostCalls::install(&host_);
    }
    ~ScriptedWorld() { engine::HostCalls::install(nullptr); }
    ScriptedWorld(const ScriptedWorld&) = delete;
    ScriptedWorld& operator=(const ScriptedWorld&) = delete;

    plugins::ScriptedAds ads_;
    plugins::ScriptedRatingPrompt rating_;
    plugins::ScriptedAnalytics analytics_;
    engine::ScriptedHost host_;
    InstalledPlugins installed_{ads_, rating_, analytics_};
};

} // namespace

int runHeadless(const Options& options, const std::function<int(ScenarioPlayer&)>& play) {
    RunSetup setup;
    if (std::string error = setup.open(options); !error.empty()) return commandLineError(error);
    ScriptedWorld world;
    engine::Application* app = createGame();
    if (!app) return launchFailure("the game's application object was not made");
    std::unique_ptr<engine::HeadlessView> view(
        engine::HeadlessView::create("qorvash", options.size));
    if (!view) return launchFailure("no headless GL view (EGL)");
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::create(view.get());
    if (!renderer) return launchFailure("no renderer for the headless view");
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view.get());
    director->setRenderer(renderer.get());
    if (!app->applicationDidFinishLaunching()) engine::log("runner: the launch reported failure");
    ScenarioPlayer player(
        {view.get(), renderer.get(), &world.ads_, &world.rating_, &world.host_, options.shotsDir});
    const int code = play(player);
    endGame();
    return code;
}

int runScript(const Options& options, const std::vector<Command>& commands) {
    return runHeadless(options, [&commands](ScenarioPlayer& player) {
        player.play(commands);
        return 0;
    });
}

int runAutoplay(const Options& options) {
    return runHeadless(options, [](ScenarioPlayer& player) { return Autoplay(player).play(); });
}

} // namespace runner
