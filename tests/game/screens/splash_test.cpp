// The splash: 2.5 s of its picture whatever the player does, then the plug-ins, the bridge's
// set-up and the home screen without a transition.
#include "engine/input/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "game/screens/Main_Screen.h"
#include "game/screens/SplashScreen.h"
#include "tests/game/screens/fixture.h"

#include <functional>

namespace {

using SplashTest = ScreensFixture;

// The expected position is the centre of the 640 by 1136 frame, 640 / 2 = 320 and 1136 / 2 = 568;
// with the bounding box at exactly the frame's size, no border is left uncovered.
TEST_F(SplashTest, PictureCoversTheFrame) {
    run(SplashScreen::createScene());
    SplashScreen* splash = screen<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<engine::Sprite*>(splash->getChildren()[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTextureFileName(), "Default2.png");
    EXPECT_EQ(picture->getPosition(), engine::Vec2(320, 568));
    const engine::Rect box = picture->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 640);
    EXPECT_FLOAT_EQ(box.size.height, 1136);
    EXPECT_EQ(picture->getLocalZOrder(), 0);
    EXPECT_EQ(picture->getTag(), engine::Node::kInvalidTag);
}

// Without its picture the splash still stands for 2.5 s: the empty node keeps a finite scale.
TEST_F(SplashTest, MissingPictureStillHandsOver) {
    // Narrowing the search to the data folder makes Default2.png unfindable; it has to happen
    // before the scene is created, or the picture could still load.
    engine::FileUtils::getInstance()->setSearchPaths({dataFolder()});
    run(SplashScreen::createScene());
    SplashScreen* splash = screen<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->getChildrenCount(), 1u);
    engine::Node* picture = splash->getChildren()[0];
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 1.0f);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(320, 568));
    const std::vector<std::string> lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "missing asset: Default2.png");
    advance(2.5);
    // The first entry comes from run() itself, the second from the hand-over. Neither carries a
    // duration, so neither gets a third part.
    EXPECT_EQ(sceneRequests(), (std::vector<std::string>{"SplashScreen/none", "Main_Screen/none"}));
}

TEST_F(SplashTest, HandsOverAtTwoAndAHalfSecondsWhateverIsTouched) {
    struct Case {
        const char* name;
        std::function<void()> poke;
    } cases[] = {
        {"nothing", [] {}},
        {"taps",
         [this] {
             for (int i = 0; i < 5; ++i)
                 tap(320, 568);
         }},
        {"back key", [this] { pressKey(engine::KeyCode::kBack); }},
        {"held touch",
         [this] {
             drag({100, 100}, {500, 900}, 1.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh director and an empty trace, because the checks below count
        // scene requests from zero.
        engine::Director::getInstance()->reset();
        trace.clear();
        run(SplashScreen::createScene());
        const double start = engine::Director::getInstance()->getTotalTime();
        c.poke();
        // A poke may use up time of its own, so only the rest is advanced: after one that took 1.0
        // s, 1.4 s remain to reach 2.4 s.
        advance(2.4 - (engine::Director::getInstance()->getTotalTime() - start));
        EXPECT_TRUE(sceneRequests().size() == 1u) << "only the splash itself so far";
        EXPECT_EQ(trace.count("effect"), 0u);
        EXPECT_EQ(trace.count("host"), 0u);
        // This ends at 2.6 s, late enough for a hand-over that falls one frame after 2.5 s.
        advance(0.2);
        const std::vector<engine::TraceEvent> scenes = trace.ofType("scene");
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_EQ(scenes[1].str("name"), "Main_Screen");
        EXPECT_EQ(scenes[1].str("transition"), "none");
        // A timer can fire only on a frame, hence the tolerance of one sixtieth of a second; the
        // extra 1e-6 absorbs rounding.
        EXPECT_NEAR(scenes[1].t() - start, 2.5, 1.0 / 60 + 1e-6);
        EXPECT_NE(screen<Main_Screen>(), nullptr);
    }
}

// The order of the hand-over: the three plug-ins, the bridge's set-up, then the home screen.
TEST_F(SplashTest, PluginsStartOnceBeforeHome) {
    run(SplashScreen::createScene());
    advance(2.6);
    std::vector<std::string> order;
    // Events are read in the order they were traced, so the list shows sequence as well as
    // presence.
    for (const engine::TraceEvent& e : trace.events()) {
        if (e.ev() == "scene" && e.str("name") == "Main_Screen") order.push_back("home");
        if (e.str("op") == "init") order.push_back(e.ev());
        if (e.str("op") == "listener") order.push_back(e.ev() + " listener");
    }
    // Comparing the whole list also proves that nothing starts twice, since a second init would
    // add an entry.
    EXPECT_EQ(order, (std::vector<std::string>{"ads", "review", "analytics", "ads listener",
                                               "review listener", "home"}));
    std::vector<std::string> cached;
    for (const engine::TraceEvent& e : trace.ofType("ads"))
        if (e.str("op") == "cache") cached.push_back(e.str("name"));
    EXPECT_EQ(cached, (std::vector<std::string>{"gameover", "home"}));
    // Ten more seconds must add no scene request: the splash and the home screen remain the only
    // two.
    advance(10);
    EXPECT_EQ(trace.count("scene"), 2u);
}

} // namespace
