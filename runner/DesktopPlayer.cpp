// The desktop player's world and its routing of fingers and keys.
#include "runner/DesktopPlayer.h"

#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace runner {
namespace {

plugins::DesktopAdsMode adsMode(AdsAnswer answer) {
    if (answer == AdsAnswer::Fail) return plugins::DesktopAdsMode::Fail;
    if (answer == AdsAnswer::None) return plugins::DesktopAdsMode::Silent;
    return plugins::DesktopAdsMode::Fill;
}

// A phone's ad network answers after a while, so the banner arrives over the screen the player
// is on (the home screen) rather than over the splash that asked for it.
constexpr float kNetworkLatency = 1.5f;

// A cancelled finger is written as lifted: scripts know no cancel.
const char* phaseName(engine::TouchPhase phase) {
    if (phase == engine::TouchPhase::Began) return "down";
    return phase == engine::TouchPhase::Moved ? "move" : "up";
}

} // namespace

RecordedAds::RecordedAds(AdsAnswer answer, InputRecorder& recorder)
    : DesktopAds(adsMode(answer), {"home"}, kNetworkLatency), answer_(answer), recorder_(recorder) {
}

void RecordedAds::answer(const std::string& name) {
    if (answer_ == AdsAnswer::Ok) recorder_.line("ads received " + name);
    if (answer_ == AdsAnswer::Fail)
        recorder_.line("ads failed " + name + " no fill on the desktop");
    DesktopAds::answer(name);
}

void RecordedRatingPrompt::show(bool force) {
    if (!opens_) return;
    if (!isOpen()) recorder_.line("review display");
    DesktopRatingPrompt::show(force);
}

DesktopPlayer::DesktopPlayer(const Options& options, const std::string& dataDir)
    : ads_(options.ads, recorder_), rating_(options.ratingPrompt, recorder_), analytics_(dataDir),
      host_(options.hostAd, dataDir), overlays_(host_, ads_, rating_) {
    const auto record = [this](const std::string& line) { recorder_.line(line); };
    host_.setRecorder(record);
    overlays_.setRecorder(record);
}

DesktopPlayer::~DesktopPlayer() {
    if (app_) endGame();
}

std::string DesktopPlayer::launch(engine::Application& app, const ViewMaker& makeView) {
    app_ = &app;
    engine::GLView::setWindowFactory([this, &makeView](const std::string& name) {
        view_ = makeView(name);
        if (!view_) return static_cast<engine::GLView*>(nullptr);
        renderer_ = engine::Renderer::create(view_.get());
        engine::Director::getInstance()->setRenderer(renderer_.get());
        return view_.get();
    });
    app.applicationDidFinishLaunching();
    engine::GLView::setWindowFactory(nullptr);
    if (!view_) return "no view could be opened for the game";
    if (!renderer_) return "no renderer for the game's view";
    return "";
}

void DesktopPlayer::frame() {
    engine::Director* director = engine::Director::getInstance();
    host_.tick(float(director->getAnimationInterval()));
    renderer_->runAfterNextFrame([this] { overlays_.draw(*renderer_); });
    // What the frame itself makes happen is written after it, as a replay meets it.
    recorder_.frame();
    director->step();
}

void DesktopPlayer::finger(engine::TouchPhase phase, int id, engine::Vec2 pixels) {
    using engine::TouchPhase;
    const engine::Vec2 design = view_->viewToDesign(pixels);
    if (phase == TouchPhase::Began && overlays_.modal()) {
        overlayFingers_.insert(id);
        return;
    }
    if (overlayFingers_.count(id)) {
        if (phase == TouchPhase::Moved) return;
        overlayFingers_.erase(id);
        if (phase == TouchPhase::Ended) overlays_.tap(design);
        return;
    }
    if (phase == TouchPhase::Began) input_.handleTouchesBegin(1, &id, &pixels.x, &pixels.y);
    if (phase == TouchPhase::Moved) input_.handleTouchesMove(1, &id, &pixels.x, &pixels.y);
    if (phase == TouchPhase::Ended) input_.handleTouchesEnd(1, &id, &pixels.x, &pixels.y);
    if (phase == TouchPhase::Cancelled) input_.handleTouchesCancel(1, &id, &pixels.x, &pixels.y);
    recorder_.touch(phaseName(phase), design, id);
}

// A press and its release go to the same place: an overlay that opens while the key is held
// does not take the game's release, and one that closes does not hand the release on.
void DesktopPlayer::backKey(bool pressed) {
    if (pressed) backToOverlay_ = overlays_.modal();
    if (backToOverlay_) {
        if (!pressed) overlays_.back();
        return;
    }
    input_.handleKey(engine::KeyCode::kBack, pressed);
    if (!pressed) recorder_.line("key back");
}

void DesktopPlayer::background() {
    if (inBackground_ || !app_) return;
    inBackground_ = true;
    recorder_.line("background");
    app_->applicationDidEnterBackground();
}

void DesktopPlayer::foreground() {
    if (!inBackground_ || !app_) return;
    inBackground_ = false;
    recorder_.line("foreground");
    app_->applicationWillEnterForeground();
}

} // namespace runner
