// SplashScreen: the splash picture stretched over the frame, and the hand-over to home.
#include "game/screens/SplashScreen.h"

#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/base/SceneChange.h"
#include "game/base/ScreenPictures.h"
#include "game/bridge/CommanBridge.h"
#include "game/screens/Main_Screen.h"
#include "plugins/Ads.h"
#include "plugins/Analytics.h"
#include "plugins/RatingPrompt.h"

namespace {

constexpr float kSplashDuration = 2.5f;

// A picture of any size is stretched to cover the frame. A missing one (empty) keeps scale 1 on
// purpose: dividing by its zero size would give the node an infinite scale.
void coverFrame(engine::Sprite* picture) {
    const engine::Size size = picture->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    picture->setScale(screenSize.width / size.width, screenSize.height / size.height);
}

} // namespace

bool SplashScreen::init() {
    if (!engine::Layer::init()) return false;
    engine::Sprite* picture = engine::Sprite::create("Default2.png");
    coverFrame(picture);
    picture->setPosition(designPoint(320, 568));
    addChild(picture);
    // Home and the first stage decode while the splash shows. The back key returns home from
    // every stage at once, so home's pictures stay.
    keepScreen("Main_Screen");
    preloadScreen("Main_Screen");
    preloadScreen("view_1");
    SCHEDULE_ONCE(gotoHome, kSplashDuration);
    return true;
}

void SplashScreen::gotoHome() {
    plugins::Ads::init();
    plugins::RatingPrompt::init(nullptr);
    plugins::Analytics::init(nullptr);
    CommanBridge::getInstance()->loadKelvorn();
    changeScreen("Main_Screen", [] { return Main_Screen::createScene(); }, 0);
}
