// The one headless boot leaves nothing of an earlier run behind: what the game and the engine
// hold for the whole process is back where a launch finds it.
#include "engine/audio/AudioEngine.h"
#include "engine/platform/headless/HeadlessRun.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/PictureAtlases.h"
#include "game/base/GameGlobals.h"
#include "game/bridge/CommanBridge.h"
#include "runner/HeadlessRunner.h"

#include <gtest/gtest.h>

namespace {

// Everything a played run changes in the process, changed.
void playAWhile() {
    CommanBridge* bridge = CommanBridge::getInstance();
    bridge->loadKelvorn();
    bridge->showFullAd();
    Meet_int = 3;
    adCounter = 2;
    loadPictureAtlases();
    engine::AudioEngine::getInstance()->setEffectsVolume(0.0f);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
}

TEST(HeadlessBoot, StartsFromALaunchsStateAfterAnEarlierRun) {
    engine::HeadlessRun first;
    ASSERT_EQ(runner::bootHeadless(first, "", {QORVASH_ASSETS_DIR}, 1), "");
    playAWhile();
    ASSERT_NE(CommanBridge::getInstance()->fullAdTurn, 0);
    first.close();

    engine::HeadlessRun second;
    ASSERT_EQ(runner::bootHeadless(second, "", {QORVASH_ASSETS_DIR}, 1), "");
    EXPECT_EQ(CommanBridge::getInstance()->fullAdTurn, 0) << "the pacing turn of the last run";
    EXPECT_EQ(Meet_int, 0);
    EXPECT_EQ(adCounter, 0);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("play.png"), nullptr)
        << "sprite frames are read by the launch";
    EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

} // namespace
