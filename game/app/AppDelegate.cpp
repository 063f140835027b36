// The launch sequence: the drawing surface and the design frame, the settings every run starts
// from, the music and sound switches, then the splash.
#include "game/app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/StateHash.h"
#include "game/app/PictureAtlases.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"
#include "game/base/SoundSwitches.h"
#include "game/bridge/CommanBridge.h"
#include "game/screens/SplashScreen.h"

namespace {

// On Android the platform has made the view already; a desktop run may not have.
engine::GLView* ensureGLView(engine::Director* director) {
    if (!director->getOpenGLView())
        director->setOpenGLView(engine::GLView::createWindowed("dizovuzad"));
    return director->getOpenGLView();
}

void setUpDesignFrame(engine::Director* director) {
    engine::GLView* view = ensureGLView(director);
    director->setAnimationInterval(1.0f / 60);
    screenSize = kDesignFrame;
    director->setDesignSize(kDesignFrame);
    if (view)
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      engine::ResolutionPolicy::ExactFit);
    else
        engine::log("launch: no GL view, design resolution not set");
    director->setContentScaleFactor(1.0f);
}

template <typename T> void writeIfMissing(const StoredSetting<T>& setting, T value) {
    if (!isStored(setting)) writeSetting(setting, value);
}

// Only what the store lacks is filled in: a damaged file that lost the marker alone keeps the
// player's switches and rating. The marker goes last: a launch killed part-way leaves no
// marker, and the next launch fills in the rest instead of reading the missing switches as off.
void writeFirstLaunchDefaults() {
    if (readSetting(Setting::isGameLaunchFirstTime)) return;
    writeIfMissing(Setting::isMusicOn, true);
    writeIfMissing(Setting::isSoundOn, true);
    writeIfMissing(Setting::isReviewCancle, ReviewState::kMayAsk);
    writeSetting(Setting::isGameLaunchFirstTime, true);
}

void restoreSwitches() {
    isMusicOn = readSetting(Setting::isMusicOn);
    setMusicStatus(isMusicOn ? 1.0f : 0.0f);
    isSoundOn = readSetting(Setting::isSoundOn);
    setSoundStatus(isSoundOn ? 1.0f : 0.0f);
}

} // namespace

AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    setUpDesignFrame(director);
    // Every run starts unscaled; the bridge squeezes the scene again when a banner arrives.
    writeSetting(Setting::AdScaleRatio, ViewScale::kFull);
    // A screen entered while a banner shows makes room for it from its first frame.
    director->setSceneStartedHandler(takeBannerSqueeze);
    engine::setStateHashExtra(hashGameState);
    writeFirstLaunchDefaults();
    allowPostponedReview();
    restoreSwitches();
    loadPictureAtlases();
    director->runWithScene(SplashScreen::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void AppDelegate::initGLContextAttrs() {
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8});
}
