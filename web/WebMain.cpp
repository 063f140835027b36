// The game in a browser page: the settings folder comes in from IndexedDB, then the game
// launches on the page's canvas with Web Audio and the desktop host and plug-ins, whose
// overlays it draws as in the window player. The browser runs the frames; each frame of play
// is one animation interval, as in the window. The asset pack arrives while the game plays:
// the game holds still while files of the screen it is about to build are still coming.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/web/WebAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/platform/web/WebView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "runner/DesktopPlayer.h"
#include "runner/RunSetup.h"
#include "web/Page.h"
#include "web/PageTrace.h"

#include <emscripten.h>

#include <memory>

namespace {

constexpr char kDataFolder[] = "/data";
constexpr char kAssetsFolder[] = "/assets";
// A browser drawing faster than the game's interval waits; one drawing slower slows the game.
constexpr double kEarlyMs = 2.0;

// Lives as long as the page, so that the query's own log line is traced too.
web::PageTrace pageTrace;

class WebGame {
  public:
    explicit WebGame(const runner::PageOptions& page)
        : page_(page), options_(withFolders(page.options)), player_(options_, kDataFolder) {}
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // "" when the game runs, else what went wrong (also logged).
    std::string launch() {
        if (std::string error = setup_.open(options_); !error.empty()) return failed(error);
        engine::Application* app = runner::createGame();
        if (!app) return failed("the game's application object was not made");
        engine::Application::setUrlOpener(web::openLink);
        engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::WebAudioBackend>());
        const std::string error = player_.launch(*app, [this](const std::string& name) {
            std::unique_ptr<engine::GLView> view(engine::WebView::create(name, options_.size));
            if (view) static_cast<engine::WebView*>(view.get())->setHandlers(handlers());
            return view;
        });
        if (!error.empty()) return failed(error);
        return "";
    }

    void frame(double nowMs) {
        const double interval = engine::Director::getInstance()->getAnimationInterval() * 1000;
        if (nowMs - lastMs_ < interval - kEarlyMs) return;
        lastMs_ = nowMs;
        if (page_.pauseAfter > 0 && frames_ >= page_.pauseAfter) return;
        if (waitForFiles()) return;
        const double startMs = emscripten_get_now();
        player_.frame();
        web::markFrame(++frames_, emscripten_get_now() - startMs);
        if (pageTrace.takeFlush()) engine::WebStorage::persist();
        showHost();
        if (player_.leaving()) end();
    }

  private:
    static runner::Options withFolders(runner::Options options) {
        options.dataDir = kDataFolder;
        options.assetsDir = kAssetsFolder;
        options.size = web::canvasSize();
        return options;
    }

    static std::string failed(const std::string& error) {
        engine::log("page: %s", error.c_str());
        return error;
    }

    // The first scene, once drawn, waits for the home screen's files (it asks ahead for more
    // than the next screen: the page knows which files the home needs); every later one for
    // the files asked ahead, which the next scene is built from. Only later scenes say so.
    bool waitForFiles() {
        if (frames_ == 0) return false;
        if (pageTrace.scenesRun() <= 1) return web::homeFilesComing();
        bool waiting = false;
        for (const std::string& name : engine::TextureCache::getInstance()->askedAhead())
            waiting = web::fileComing(std::string(kAssetsFolder) + "/" + name) || waiting;
        if (waiting != waiting_) web::showWaiting(waiting_ = waiting);
        return waiting;
    }

    engine::WebView::Handlers handlers() {
        return {
            [this](engine::TouchPhase phase, int id, engine::Vec2 pixels) {
                player_.finger(phase, id, pixels);
            },
            [this](bool pressed) { player_.backKey(pressed); },
            [this](bool hidden) { hidden ? player_.background() : player_.foreground(); },
        };
    }

    // The title names what is open; the share sheet also offers its picture as a download.
    void showHost() {
        if (const std::string title = player_.title(); title != title_)
            web::setTitle(title_ = title);
        const std::string& shared = player_.host().sharedPicture();
        if (shared == shared_) return;
        shared_ = shared;
        shared.empty() ? web::withdrawDownload() : web::offerDownload(shared);
    }

    // The player left through the exit dialog: the game ends, and the page says so.
    void end() {
        engine::WebView::stopFrameLoop();
        engine::WebAudioBackend::closePageAudio();
        engine::WebView::releaseBackNavigation();
        web::showEnded();
        engine::WebStorage::persist();
    }

    runner::PageOptions page_;
    runner::Options options_;
    runner::RunSetup setup_;
    runner::DesktopPlayer player_;
    double lastMs_ = -1e9;
    long frames_ = 0;
    std::string title_;
    std::string shared_;
    bool waiting_ = false;
};

// Lives as long as the page: the browser calls back into it after main has returned.
std::unique_ptr<WebGame> game;

void start() {
    engine::Trace::attach(&pageTrace);
    const runner::PageOptions page = web::readPageOptions();
    engine::setDebugEcho(page.options.showLog);
    game = std::make_unique<WebGame>(page);
    if (std::string error = game->launch(); !error.empty()) {
        engine::log("page: the game could not start");
        web::showFailure("The game could not start: " + error + ".");
        return;
    }
    engine::WebView::runFrameLoop([](double nowMs) { game->frame(nowMs); });
}

} // namespace

int main() {
    engine::WebStorage::mount(kDataFolder, start);
    return 0;
}
