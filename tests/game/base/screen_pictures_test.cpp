// Each screen's picture list holds every picture the screen loads, and only pictures the game
// has, so preloading a screen leaves nothing for its first frames to decode.
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/base/GameGlobals.h"
#include "game/base/SceneChange.h"
#include "game/base/ScreenPictures.h"
#include "game/screens/Main_Screen.h"
#include "game/screens/SplashScreen.h"
#include "game/stages/view_1.h"
#include "game/stages/view_1_1.h"
#include "game/stages/view_2.h"
#include "game/stages/view_3.h"
#include "tests/game/screens/fixture.h"

#include <algorithm>
#include <set>
#include <chrono>
#include <thread>
#include <utility>

namespace {

struct ScreenCase {
    const char* name;
    engine::Scene* (*create)();
    double seconds;                 // of the screen's life looked at, before it leaves by itself
    std::vector<std::string> ahead; // the screens it has decoded ahead meanwhile
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class ScreenPicturesTest : public ScreensFixture,
                           public ::testing::WithParamInterface<ScreenCase> {};

} // namespace

TEST_P(ScreenPicturesTest, ListHoldsWhatTheScreenLoads) {
    const int chosen = std::exchange(Meet_int, 1);      // the meat the skewer stage chose
    const int grilled = std::exchange(Meet_sub_int, 3); // the state the grilling ended at
    const std::vector<std::string> pictures = screenPictures(GetParam().name);
    ASSERT_FALSE(pictures.empty());
    for (const std::string& name : pictures)
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) ||
                    engine::FileUtils::getInstance()->isFileExist(name))
            << name;
    std::vector<std::string> listed = screenTextureFiles(GetParam().name);
    for (const std::string& next : GetParam().ahead) {
        const std::vector<std::string> more = screenTextureFiles(next);
        listed.insert(listed.end(), more.begin(), more.end());
    }
    engine::TextureCache::getInstance()->removeAllTextures();
    run(GetParam().create());
    advance(GetParam().seconds);
    Meet_int = chosen;
    Meet_sub_int = grilled;
    for (const std::string& loaded : engine::TextureCache::getInstance()->keys())
        EXPECT_NE(std::find(listed.begin(), listed.end(), loaded), listed.end())
            << GetParam().name << " loads " << loaded << ", not in its list";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPicturesTest,
    ::testing::Values(
        ScreenCase{"SplashScreen", &SplashScreen::createScene, 2, {"Main_Screen", "view_1"}},
        ScreenCase{"Main_Screen", &Main_Screen::createScene, 4, {}},
        ScreenCase{"view_1", &view_1::createScene, 4, {"view_1_1"}},
        ScreenCase{"view_1_1", &view_1_1::createScene, 4, {"view_2"}},
        ScreenCase{"view_2", &view_2::createScene, 4, {"view_3"}},
        ScreenCase{"view_3", &view_3::createScene, 4, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The frames upload what the workers have decoded; the test gives the workers real time, as
// virtual frames without drawing take next to none.
TEST_F(ScreensFixture, PreloadedScreenGoesUpFrameByFrame) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeAllTextures();
    preloadScreen("Main_Screen");
    EXPECT_EQ(cache->pendingCount(), screenTextureFiles("Main_Screen").size());
    runEmptyScene();
    for (int frame = 0; frame < 10000 && cache->pendingCount() > 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step();
    }
    EXPECT_EQ(cache->pendingCount(), 0u);
    EXPECT_EQ(cache->size(), screenTextureFiles("Main_Screen").size());
}

// The cache keeps what a stage did not push out of its budget: back home, nothing decodes.
TEST_F(ScreensFixture, HomeScreenPicturesOutlastAStage) {
    engine::TextureCache::getInstance()->removeAllTextures();
    run(Main_Screen::createScene());
    advance(1.0);
    const std::vector<std::string> shown = engine::TextureCache::getInstance()->keys();
    ASSERT_FALSE(shown.empty());
    changeScreen("view_1", [] { return view_1::createScene(); });
    advance(3.0);
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene()->screenName(), "view_1");
    for (const std::string& name : shown)
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(name), nullptr) << name;
}

// Home is kept from the splash on: a stage that fills the whole budget pushes none of it out.
TEST_F(ScreensFixture, HomeScreenPicturesOutlastAFullBudget) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeAllTextures();
    run(SplashScreen::createScene());
    advance(4.0);
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene()->screenName(), "Main_Screen");
    cache->setMemoryBudget(0);
    changeScreen("view_1", [] { return view_1::createScene(); });
    advance(3.0);
    cache->setMemoryBudget(engine::TextureCache::kDefaultBudget);
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene()->screenName(), "view_1");
    EXPECT_EQ(cache->getTextureForKey("Default2.png"), nullptr);
    for (const std::string& name : screenTextureFiles("Main_Screen"))
        EXPECT_NE(cache->getTextureForKey(name), nullptr) << name;
}

// A page whose pack is still coming: the change waits, asking about every file of the next
// screen, and builds it on the first frame after they have come; a later change that needs
// nothing to come replaces one still waiting.
TEST_F(ScreensFixture, ChangeWaitsForTheNextScreensFiles) {
    const auto pathsOf = [](const std::string& screen) {
        std::set<std::string> paths;
        for (const std::string& name : screenTextureFiles(screen))
            paths.insert(engine::FileUtils::getInstance()->fullPathForFilename(name));
        return paths;
    };
    std::set<std::string> coming = pathsOf("view_1");
    std::set<std::string> asked;
    engine::FileUtils::getInstance()->setArrivalCheck([&](const std::string& path) {
        asked.insert(path);
        return coming.count(path) != 0;
    });
    const auto running = [] { return engine::Director::getInstance()->getRunningScene()->screenName(); };
    run(Main_Screen::createScene());
    changeScreen("view_1", [] { return view_1::createScene(); });
    advance(3.0);
    EXPECT_EQ(running(), "Main_Screen");
    EXPECT_EQ(asked, pathsOf("view_1"));
    coming.clear();
    advance(3.0);
    EXPECT_EQ(running(), "view_1");

    coming = pathsOf("view_1_1");
    changeScreen("view_1_1", [] { return view_1_1::createScene(); });
    advance(1.0);
    coming.clear();
    changeScreen("", [] { return engine::Scene::create(); });
    advance(3.0);
    engine::FileUtils::getInstance()->setArrivalCheck(nullptr);
    EXPECT_EQ(running(), "Scene");
}
