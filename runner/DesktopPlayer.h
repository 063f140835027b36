// The player's side of a run with a person at the screen, whatever shows it (an SDL2 window, a
// browser page): the desktop ad network, rating prompt, analytics and host, the overlays they
// open, where each finger and the back key go while one of those is open, and the frame that
// draws the game with the overlays over it. The caller turns its platform's events into the
// calls below and runs frame() once per frame.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchInput.h"
#include "plugins/DesktopAds.h"
#include "plugins/DesktopAnalytics.h"
#include "plugins/DesktopRatingPrompt.h"
#include "runner/DesktopHost.h"
#include "runner/InputRecorder.h"
#include "runner/Options.h"
#include "runner/Overlays.h"
#include "runner/RunSetup.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace engine {
class Application;
class GLView;
class Renderer;
} // namespace engine

namespace runner {

// The desktop ad network, telling the recorder how it answered each cache.
class RecordedAds : public plugins::DesktopAds {
  public:
    RecordedAds(AdsAnswer answer, InputRecorder& recorder);

  protected:
    void answer(const std::string& name) override;

  private:
    AdsAnswer answer_ = AdsAnswer::Ok;
    InputRecorder& recorder_;
};

// The desktop rating prompt, telling the recorder when it is displayed.
class RecordedRatingPrompt : public plugins::DesktopRatingPrompt {
  public:
    RecordedRatingPrompt(bool opens, InputRecorder& recorder) : opens_(opens), recorder_(recorder) {}
    // Does nothing when the prompt does not open (a page with no store behind it).
    void show(bool force) override;

  private:
    bool opens_ = true;
    InputRecorder& recorder_;
};

class DesktopPlayer {
  public:
    // Makes the platform's view when the game asks for one; null when it cannot.
    using ViewMaker = std::function<std::unique_ptr<engine::GLView>(const std::string& name)>;

    DesktopPlayer(const Options& options, const std::string& dataDir);
    ~DesktopPlayer();
    DesktopPlayer(const DesktopPlayer&) = delete;
    DesktopPlayer& operator=(const DesktopPlayer&) = delete;

    // Launches the game, which asks for its view through makeView. "" when it runs, else what
    // went wrong.
    std::string launch(engine::Application& app, const ViewMaker& makeView);

    // One frame: the host's time passes, the game steps and draws, the overlays draw over it.
    void frame();
    // A finger in view pixels (origin top-left); while a dialog or an ad is open, a finger that
    // goes down answers it instead of reaching the game.
    void finger(engine::TouchPhase phase, int id, engine::Vec2 pixels);
    // The back key closes the top-most dialog or ad when one is open (see Overlays::back),
    // else it goes to the game.
    void backKey(bool pressed);
    void background();
    void foreground();

    // What is open, for a title line.
    std::string title() const { return overlays_.title(); }
    bool leaving() const { return host_.leaving(); }
    const DesktopHost& host() const { return host_; }
    // The desktop had nothing to open the link with: the player is shown a notice.
    void linkNotOpened(const std::string& url) { host_.linkNotOpened(url); }
    InputRecorder& recorder() { return recorder_; }
    engine::GLView* view() const { return view_.get(); }

  private:
    InputRecorder recorder_;
    RecordedAds ads_;
    RecordedRatingPrompt rating_;
    plugins::DesktopAnalytics analytics_;
    DesktopHost host_;
    Overlays overlays_;
    InstalledPlugins installed_{ads_, rating_, analytics_};
    engine::Application* app_ = nullptr;
    std::unique_ptr<engine::GLView> view_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::TouchInput input_;
    std::set<int> overlayFingers_;
    bool inBackground_ = false;
    bool backToOverlay_ = false;
};

} // namespace runner
