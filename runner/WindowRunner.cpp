// The desktop player: an SDL2 window whose events drive the desktop player's world.
#include "runner/WindowRunner.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlMixerAudioBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/window/WindowView.h"
#include "runner/DesktopPlayer.h"
#include "runner/Interrupt.h"
#include "runner/RunSetup.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace runner {
namespace {

// Opens the game's window and runs its frame loop. runWindow checks that a display answers, opens
// the setup and hands over to WindowPlayer, whose run launches the game. Each pass of its loop
// then feeds the waiting SDL events to player_, steps one frame and sleeps for what is left of
// kFrameMillis. The event handlers use view_ and window_, which are null until the launch has
// succeeded, so they may run only from the loop.
constexpr Uint64 kFrameMillis = 16;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// A variable that is set but empty counts as unset.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Why no window can be shown, or "" when the video system has a display. Without one SDL falls
// back to drivers that draw nowhere; those count only when SDL_VIDEODRIVER asks for them.
std::string noDisplay() {
    const bool driverAsked = environment("SDL_VIDEODRIVER") != nullptr;
    const char* x11 = environment("DISPLAY");
    const bool wayland = environment("WAYLAND_DISPLAY") != nullptr;
    if (!driverAsked && !x11 && !wayland) return "DISPLAY and WAYLAND_DISPLAY are unset";
    // Only X is there: its driver alone is tried, so the Wayland probe says nothing.
    if (!driverAsked && !wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // SDL chooses its driver here, so the hint has to be set before this call. The X server is
    // blamed only when X was the sole display on offer; otherwise SDL's own message is passed on.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return x11 && !wayland ? std::string("the X server at DISPLAY=") + x11 + " does not answer"
                               : std::string(SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver named in SDL_VIDEODRIVER is accepted even if it draws nowhere.
    if (driverAsked || !driver) return "";
    if (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
        return std::string("only the '") + driver + "' video driver answers";
    return "";
}

// SDL goes last, once the game and its window have.
struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() { SDL_Quit(); }
};

class WindowPlayer {
  public:
    // options_ is a reference, so the caller's options must outlive the player.
    WindowPlayer(const Options& options, const std::string& dataDir)
        : player_(options, dataDir), options_(options) {}

    // Launches the game in a window the game asks for; the exit code.
    int run() {
        // Opened before the game is made, so a file that cannot be written ends the run before any
        // window appears.
        if (!options_.recordFile.empty() && !player_.recorder().open(options_))
            return commandLineError(
                optionError(options_, "--record", "cannot write '" + options_.recordFile + "'"));
        engine::Application* app = createGame();
        if (!app) return launchFailure("the game's application object was not made");
        // More games and the like open in the desktop's browser; without one the player is
        // told so.
        engine::Application::setUrlOpener([this](const std::string& url) {
            if (engine::Application::openUrlOnDesktop(url)) return true;
            player_.linkNotOpened(url);
            return false;
        });
        engine::AudioEngine::getInstance()->setBackend(
            std::make_unique<engine::SdlMixerAudioBackend>());
        const std::string error = player_.launch(*app, [this](const std::string& name) {
            return std::unique_ptr<engine::GLView>(engine::WindowView::create(name, options_.size));
        });
        if (!error.empty()) return launchFailure("no window could be opened (is there a display?)");
        // The cast holds because the factory passed to launch makes nothing but a WindowView.
        view_ = static_cast<engine::WindowView*>(player_.view());
        window_ = view_->getWindow();
        // Asks for buffer swaps in step with the display. This needs a current GL context, so it
        // has to follow the launch; the loop's own delay sets the pace where the request is not
        // met.
        SDL_GL_SetSwapInterval(1);
        loop();
        return 0;
    }

  private:
    void loop() {
        std::string title;
        // The conditions are tested once a pass, so a close request still lets the current frame
        // finish.
        while (!quit_ && !player_.leaving() && !interruptSignal()) {
            const Uint64 start = SDL_GetTicks64();
            // Empties the queue before the frame is stepped, so the frame sees all input that has
            // arrived.
            for (SDL_Event event; SDL_PollEvent(&event);)
                handle(event);
            player_.frame();
            engine::Application::relayOpenerOutput();
            if (const std::string now = player_.title(); now != title)
                SDL_SetWindowTitle(window_, (title = now).c_str());
            const Uint64 spent = SDL_GetTicks64() - start;
            // The test keeps the unsigned subtraction from wrapping: 5 ms spent leaves a delay of
            // 11, while 20 ms spent leaves none.
            if (spent < kFrameMillis) SDL_Delay(Uint32(kFrameMillis - spent));
        }
        // Closing the window or a signal records no quit line; only leaving through the game does.
        if (player_.leaving()) player_.recorder().line("quit");
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                mouse(event.type == SDL_MOUSEBUTTONDOWN ? engine::TouchPhase::Began
                                                        : engine::TouchPhase::Ended,
                      event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            // A move counts only after a press handled here and while SDL still reports the left
            // button held, so plain hovering never reaches the game.
            if (fingerDown_ && (event.motion.state & SDL_BUTTON_LMASK))
                mouse(engine::TouchPhase::Moved, event.motion.x, event.motion.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are dropped, so holding the key gives one press and one release.
            if (isBackKey(event.key.keysym.sym) && !event.key.repeat)
                player_.backKey(event.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            window(event.window.event);
            break;
        default:
            break;
        }
    }

    // The mouse is one finger.
    void mouse(engine::TouchPhase phase, int x, int y) {
        // Window coordinates are converted to the frame's before the player gets them; the
        // finger's id is 0 throughout, so its phases belong together.
        player_.finger(phase, 0, view_->windowToFrame(x, y));
        fingerDown_ = phase != engine::TouchPhase::Ended;
    }

    // SHOWN can also arrive when the window first appears, so foreground() may be called with no
    // background() before it.
    void window(Uint8 what) {
        if (what == SDL_WINDOWEVENT_MINIMIZED) player_.background();
        if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_SHOWN) player_.foreground();
        if (what == SDL_WINDOWEVENT_SIZE_CHANGED) view_->fitDrawable();
    }

    // Declared first and therefore destroyed last, which keeps SDL running while player_ is torn
    // down.
    SdlSession sdl_;
    DesktopPlayer player_;
    const Options& options_;
    engine::WindowView* view_ = nullptr;
    SDL_Window* window_ = nullptr;
    bool quit_ = false;
    bool fingerDown_ = false;
};

} // namespace

int runWindow(const Options& options) {
    if (const std::string why = noDisplay(); !why.empty()) {
        // noDisplay may have started the video system before refusing its driver, and no
        // SdlSession exists yet to shut it down.
        SDL_Quit();
        std::fprintf(stderr,
                     "qorvash: no display to open the window on (%s); --headless plays without "
                     "one\n",
                     why.c_str());
        return kNoDisplayExit;
    }
    RunSetup setup;
    if (std::string error = setup.open(options); !error.empty()) return commandLineError(error);
    // The temporary player is destroyed at the end of this statement, before setup, so the setup
    // stays open for as long as the game lives.
    return WindowPlayer(options, setup.dataDir()).run();
}

} // namespace runner
