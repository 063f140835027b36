// The game in a browser page: the settings folder comes in from IndexedDB, then the game
// launches on the page's canvas with Web Audio and the desktop host and plug-ins, whose
// overlays it draws as in the window player. The browser runs the frames; each frame of play
// is one animation interval, as in the window. The asset pack arrives while the game plays:
// what the game decodes ahead is fetched first, and the game holds still only when it is about
// to build a screen whose files are still coming.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/web/WebAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/platform/web/WebView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "runner/DesktopPlayer.h"
#include "runner/RunSetup.h"
#include "web/Page.h"
#include "web/PageTrace.h"

#include <emscripten.h>

#include <memory>
#include <set>
#include <vector>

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
        engine::FileUtils::getInstance()->setArrivalCheck(
            [this](const std::string& path) { return awaits(path); });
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
        fetchAskedAhead();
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

    // The game asks before it builds a screen: a file still coming is waited for (and fetched
    // next). The hand-over to the home screen also waits for the exit dialog, which the back
    // key opens over the home at once.
    bool awaits(const std::string& path) {
        awaitingHome_ = awaitingHome_ || (pageTrace.scenesRun() <= 1 && web::homeFilesComing());
        const bool coming = web::fileComing(path);
        if (coming) awaited_.insert(path);
        return coming || awaitingHome_;
    }

    // The frames hold, with the waiting panel shown, until the files waited for have come.
    bool waitForFiles() {
        std::erase_if(awaited_, [](const std::string& path) { return !web::fileComing(path); });
        awaitingHome_ = awaitingHome_ && web::homeFilesComing();
        const bool waiting = !awaited_.empty() || awaitingHome_;
        if (waiting != waiting_) web::showWaiting(waiting_ = waiting);
        return waiting;
    }

    // What the game decodes ahead (the next screen's pictures) is fetched before the rest. The
    // splash asks for two screens ahead: the pack's own order keeps the home's first there.
    void fetchAskedAhead() {
        if (pageTrace.scenesRun() <= 1) return;
        const std::set<std::string>& ahead = engine::TextureCache::getInstance()->askedAhead();
        if (ahead == fetchedAhead_) return;
        fetchedAhead_ = ahead;
        std::vector<std::string> paths;
        for (const std::string& name : ahead)
            paths.push_back(std::string(kAssetsFolder) + "/" + name);
        web::fetchFirst(paths);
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
    std::set<std::string> awaited_;
    bool awaitingHome_ = false;
    bool waiting_ = false;
    std::set<std::string> fetchedAhead_;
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
