// The screens' test fixture.
#include "tests/game/screens_fixture.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/HostCalls.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/DesignScale.h"
#include "game/app/GameGlobals.h"
#include "game/bridge/CommanBridge.h"

// The host calls get their canned answers here, before SetUp() installs the host; the full-screen
// ad call answers false.
ScreensFixture::ScreensFixture() : host(AppActivityClassName) {
    host.provideBool("showApplovinFullAd", false);
    host.provideVoid("BannerLoad");
    host.provideVoidString("sharePhoto");
    host.provideVoid("showExitPop");
    host.provideVoid("showLoadingBar");
}

ScreensFixture::~ScreensFixture() = default;

void ScreensFixture::SetUp() {
    HeadlessFixture::SetUp();
    // Pictures take their size only from a GL texture, and every hit test needs the sizes.
    openView();
    screenSize = engine::Size(kDesignWidth, kDesignHeight);
    // These switches are globals that outlive a test, so each test sets them again to keep one's
    // changes from reaching the next.
    isMusicOn = true;
    isSoundOn = true;
    isShareRunning = false;
    // The installed fakes are members of this fixture, passed by address, so TearDown() must take
    // them out before the fixture is destroyed.
    plugins::Ads::install(&ads);
    plugins::RatingPrompt::install(&rating);
    plugins::Analytics::install(&analytics);
    engine::HostCalls::install(&host);
    CommanBridge::getInstance()->fullAdTurn = 0;
    // Links are recorded instead of opened, and true reports success to the caller.
    engine::Application::setUrlOpener([this](const std::string& url) {
        links_.push_back(url);
        return true;
    });
}

void ScreensFixture::TearDown() {
    HeadlessFixture::TearDown();
    engine::Application::setUrlOpener(nullptr);
    plugins::Ads::setListener(nullptr);
    plugins::RatingPrompt::setListener(nullptr);
    plugins::Ads::install(nullptr);
    plugins::RatingPrompt::install(nullptr);
    plugins::Analytics::install(nullptr);
    engine::HostCalls::install(nullptr);
    // Work still queued by one test would otherwise run in the next.
    engine::MainThreadQueue::instance().clear();
}

void ScreensFixture::run(engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
    // The start is read before the first step, so that frame already counts in sinceStart().
    start_ = engine::Director::getInstance()->getTotalTime();
    step();
}

double ScreensFixture::sinceStart() const {
    return engine::Director::getInstance()->getTotalTime() - start_;
}

void ScreensFixture::advanceTo(double seconds) {
    // The target counts from the scene's start, not from now: at 0.4 s, advanceTo(1.1) advances
    // 0.7 s. It must not lie in the past, or the difference turns negative.
    advance(seconds - sinceStart());
}

// The view shows the design frame one to one, flipped to a top-left origin.
void ScreensFixture::twoFingerTap(engine::Vec2 first, engine::Vec2 second) {
    const int ids[] = {1, 2};
    const float xs[] = {first.x, second.x};
    const float ys[] = {kDesignHeight - first.y, kDesignHeight - second.y};
    // Both fingers go down in one call and stay down for a frame; no frame is run after the
    // release.
    fingers_.handleTouchesBegin(2, ids, xs, ys);
    step();
    fingers_.handleTouchesEnd(2, ids, xs, ys);
}

engine::Node* ScreensFixture::firstLayer() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Null stands for both no running scene and a scene without children.
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

std::vector<std::string> ScreensFixture::effects() const {
    std::vector<std::string> files;
    for (const engine::TraceEvent& event : trace.ofType("effect"))
        files.push_back(event.str("file"));
    return files;
}

std::vector<std::string> ScreensFixture::sceneRequests() const {
    std::vector<std::string> requests;
    for (const engine::TraceEvent& event : trace.ofType("scene")) {
        std::string text = event.str("name") + "/" + event.str("transition");
        // Gives "Main_Screen/fade/1.0" with a duration and "Main_Screen/none" without one.
        if (event.has("duration")) text += "/" + engine::jsonNumber(event.num("duration"));
        requests.push_back(text);
    }
    return requests;
}
