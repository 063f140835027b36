// The desktop player.
#include "runner/WindowRunner.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "plugins/DesktopAds.h"
#include "plugins/DesktopAnalytics.h"
#include "plugins/DesktopRatingPrompt.h"
#include "runner/DesktopHost.h"
#include "runner/InputRecorder.h"
#include "runner/Overlays.h"
#include "runner/RunSetup.h"

#include <SDL.h>

#include <memory>

namespace runner {
namespace {

constexpr Uint64 kFrameMillis = 16;

plugins::DesktopAdsMode adsMode(AdsAnswer answer) {
    if (answer == AdsAnswer::Fail) return plugins::DesktopAdsMode::Fail;
    if (answer == AdsAnswer::None) return plugins::DesktopAdsMode::Silent;
    return plugins::DesktopAdsMode::Fill;
}

// A phone's ad network answers after a while, so the banner arrives over the screen the player
// is on (the home screen) rather than over the splash that asked for it.
constexpr float kNetworkLatency = 1.5f;

// The desktop ad network, telling the recorder how it answered each cache.
class RecordedAds : public plugins::DesktopAds {
  public:
    RecordedAds(AdsAnswer answer, InputRecorder& recorder)
        : DesktopAds(adsMode(answer), {"home"}, kNetworkLatency), answer_(answer),
          recorder_(recorder) {}

  protected:
    void answer(const std::string& name) override {
        if (answer_ == AdsAnswer::Ok) recorder_.line("ads received " + name);
        if (answer_ == AdsAnswer::Fail)
            recorder_.line("ads failed " + name + " no fill on the desktop");
        DesktopAds::answer(name);
    }

  private:
    AdsAnswer answer_ = AdsAnswer::Ok;
    InputRecorder& recorder_;
};

// The desktop rating prompt, telling the recorder when it is displayed.
class RecordedRatingPrompt : public plugins::DesktopRatingPrompt {
  public:
    explicit RecordedRatingPrompt(InputRecorder& recorder) : recorder_(recorder) {}
    void show(bool force) override {
        if (!isOpen()) recorder_.line("review display");
        DesktopRatingPrompt::show(force);
    }

  private:
    InputRecorder& recorder_;
};

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

class WindowPlayer {
  public:
    WindowPlayer(const Options& options, const std::string& dataDir)
        : ads_(options.ads, recorder_), rating_(recorder_), analytics_(dataDir),
          host_(options.hostAd, dataDir), overlays_(host_, ads_, rating_), options_(options) {
        const auto record = [this](const std::string& line) { recorder_.line(line); };
        host_.setRecorder(record);
        overlays_.setRecorder(record);
    }

    // Launches the game in a window the game asks for; the exit code.
    int run() {
        if (!options_.recordFile.empty() && !recorder_.open(options_))
            return commandLineError("cannot write '" + options_.recordFile + "'");
        engine::Application* app = createGame();
        if (!app) return launchFailure("the game's application object was not made");
        engine::AudioEngine::getInstance()->setBackend(
            std::make_unique<engine::SdlMixerAudioBackend>());
        engine::GLView::setWindowFactory(
            [this](const std::string& name) { return openWindow(name); });
        app->applicationDidFinishLaunching();
        engine::GLView::setWindowFactory(nullptr);
        if (!view_ || !renderer_)
            return launchFailure("no window could be opened (is there a display?)");
        SDL_GL_SetSwapInterval(1);
        loop(app);
        endGame();
        renderer_.reset();
        view_.reset();
        SDL_Quit();
        return 0;
    }

  private:
    engine::GLView* openWindow(const std::string& name) {
        view_.reset(engine::WindowView::create(name, options_.size));
        if (!view_) return nullptr;
        renderer_ = engine::Renderer::create(view_.get());
        engine::Director::getInstance()->setRenderer(renderer_.get());
        return view_.get();
    }

    void loop(engine::Application* app) {
        engine::Director* director = engine::Director::getInstance();
        std::string title;
        while (!quit_ && !host_.leaving()) {
            const Uint64 start = SDL_GetTicks64();
            for (SDL_Event event; SDL_PollEvent(&event);)
                handle(event, app);
            host_.tick(float(director->getAnimationInterval()));
            renderer_->runAfterNextFrame([this] { overlays_.draw(*renderer_); });
            // What the frame itself makes happen is written after it, as a replay meets it.
            recorder_.frame();
            director->step();
            if (const std::string now = overlays_.title(); now != title)
                SDL_SetWindowTitle(view_->getWindow(), (title = now).c_str());
            const Uint64 spent = SDL_GetTicks64() - start;
            if (spent < kFrameMillis) SDL_Delay(Uint32(kFrameMillis - spent));
        }
        if (host_.leaving()) recorder_.line("quit");
    }

    void handle(const SDL_Event& event, engine::Application* app) {
        switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                mouse(event.type == SDL_MOUSEBUTTONDOWN ? "down" : "up", event.button.x,
                      event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown_ && (event.motion.state & SDL_BUTTON_LMASK))
                mouse("move", event.motion.x, event.motion.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (isBackKey(event.key.keysym.sym) && !event.key.repeat)
                backKey(event.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            window(event.window.event, app);
            break;
        default:
            break;
        }
    }

    // The mouse is one finger; while a dialog or an ad is open it answers that instead.
    void mouse(const char* phase, int x, int y) {
        const engine::Vec2 pixels = toPixels(x, y);
        const engine::Vec2 design = view_->viewToDesign(pixels);
        const std::string what = phase;
        if (what == "down" && overlays_.modal()) {
            overlayTouch_ = true;
            return;
        }
        if (overlayTouch_) {
            if (what == "up") {
                overlayTouch_ = false;
                overlays_.tap(design);
            }
            return;
        }
        const int id = 0;
        if (what == "down") input_.handleTouchesBegin(1, &id, &pixels.x, &pixels.y);
        if (what == "move") input_.handleTouchesMove(1, &id, &pixels.x, &pixels.y);
        if (what == "up") input_.handleTouchesEnd(1, &id, &pixels.x, &pixels.y);
        recorder_.touch(phase, design);
        fingerDown_ = what != "up";
    }

    // Window points to the drawable's pixels (they differ on high-density screens).
    engine::Vec2 toPixels(int x, int y) const {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(view_->getWindow(), &w, &h);
        SDL_GL_GetDrawableSize(view_->getWindow(), &pw, &ph);
        if (w <= 0 || h <= 0) return {float(x), float(y)};
        return {float(x) * float(pw) / float(w), float(y) * float(ph) / float(h)};
    }

    void backKey(bool pressed) {
        if (host_.exitDialogOpen()) {
            if (!pressed) host_.stay();
            return;
        }
        input_.handleKey(engine::KeyCode::kBack, pressed);
        if (!pressed) recorder_.line("key back");
    }

    void window(Uint8 what, engine::Application* app) {
        if (what == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
            minimised_ = true;
            recorder_.line("background");
            app->applicationDidEnterBackground();
        }
        if ((what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_SHOWN) && minimised_) {
            minimised_ = false;
            recorder_.line("foreground");
            app->applicationWillEnterForeground();
        }
        if (what == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(view_->getWindow(), &w, &h);
            view_->setFrameSize(engine::Size(float(w), float(h)));
        }
    }

    InputRecorder recorder_;
    RecordedAds ads_;
    RecordedRatingPrompt rating_;
    plugins::DesktopAnalytics analytics_;
    DesktopHost host_;
    Overlays overlays_;
    InstalledPlugins installed_{ads_, rating_, analytics_};
    const Options& options_;
    std::unique_ptr<engine::WindowView> view_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::TouchInput input_;
    bool quit_ = false;
    bool fingerDown_ = false;
    bool overlayTouch_ = false;
    bool minimised_ = false;
};

} // namespace

int runWindow(const Options& options) {
    RunSetup setup;
    if (std::string error = setup.open(options); !error.empty()) return commandLineError(error);
    return WindowPlayer(options, setup.dataDir()).run();
}

} // namespace runner
