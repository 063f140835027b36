// Next and eating: the panels go, the bridge is asked for an interstitial, the content zooms
// to 1.3 about its centre and the prompt comes; each bite stops the last bite's sound and
// erases a bite-shaped hole from the food, the first also opening the settings panel, whose
// home button leads back home.
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/bridge/CommanBridge.h"
#include "game/screens/SettingPanel.h"
#include "game/stages/view_3.h"
#include "tests/game/stages/view3_fixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST_F(View3Test, NextClearsThePanelsAsksForAnAdAndZoomsAboutTheCentre) {
    enterStage();
    decorateAll();
    // As after the splash's set-up: the next request is an interstitial turn.
    CommanBridge::getInstance()->fullAdTurn = 1;
    trace.clear();
    tap(nextButtonAt().x, nextButtonAt().y);
    EXPECT_EQ(stage->bite_brush->getTag(), view_3::kReadyToEat);
    EXPECT_EQ(trace.ofType("host").size(), 1u);
    EXPECT_EQ(trace.ofType("host").front().str("method"), "showApplovinFullAd");
    EXPECT_EQ(CommanBridge::getInstance()->fullAdTurn, 2) << "one turn of the pacing";
    for (int c = 1; c <= 4; ++c) {
        EXPECT_FALSE(stage->main_icons[c]->isVisible());
        EXPECT_FALSE(stage->decorations[c]->isVisible()) << "drawn into the canvas";
    }
    EXPECT_FALSE(stage->main_panel->isVisible());
    EXPECT_FALSE(stage->food_stick->isVisible());
    EXPECT_FALSE(stage->meat[1]->isVisible());
    EXPECT_FALSE(stage->meat[2]->isVisible());
    EXPECT_TRUE(stage->bare_stick->isVisible());
    EXPECT_TRUE(stage->plate->isVisible());
    advance(0.3);
    EXPECT_TRUE(stage->next_btn->isVisible()) << "squeezed before it goes";
    advance(0.15);
    EXPECT_FALSE(stage->next_btn->isVisible());
    EXPECT_FALSE(stage->eat_prompt->isVisible());
    advance(0.1);
    EXPECT_TRUE(stage->eat_prompt->isVisible());
    EXPECT_FLOAT_EQ(stage->content_layer->getScale(), 1.3f);
    EXPECT_EQ(stage->sub_panel->getScaleY(), 0.0f);
    // The centre stays put; a corner moves out by 0.3 of its distance from it.
    EXPECT_EQ(stage->content_layer->convertToWorldSpace({320, 568}), engine::Vec2(320, 568));
    const engine::Vec2 corner = stage->content_layer->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, -96, 1e-3);
    EXPECT_NEAR(corner.y, -170.4, 1e-3);
}

// Next as soon as the gate opens after an icon, while the panel has yet to unfold: the panel
// goes away and stays away over the food.
TEST_F(View3Test, NextRightAfterAnIconLeavesThePanelClosed) {
    enterStage();
    decorateAll();
    tap(iconAt(1).x, iconAt(1).y);
    waitForTouch();
    tap(nextButtonAt().x, nextButtonAt().y);
    ASSERT_EQ(stage->bite_brush->getTag(), view_3::kReadyToEat);
    for (int frame = 0; frame < 120; ++frame) {
        step();
        ASSERT_EQ(stage->sub_panel->getScaleY(), 0.0f) << "frame " << frame;
    }
}

TEST_F(View3Test, EveryBiteStopsTheLastOneFirst) {
    enterStage();
    readyToEat();
    trace.clear();
    for (engine::Vec2 at : {engine::Vec2(300, 500), engine::Vec2(340, 520), engine::Vec2(10, 10)})
        biteAt(at);
    Strings sounds;
    for (const engine::TraceEvent& e : trace.events())
        if (e.ev() == "effects_stop_all" || e.ev() == "effect")
            sounds.push_back(e.ev() == "effect" ? e.str("file") : "stop all");
    EXPECT_EQ(sounds, (Strings{"stop all", "eating.mp3", "stop all", "eating.mp3", "stop all",
                               "eating.mp3"}));
    EXPECT_EQ(stage->bite_brush->getTag(), view_3::kEating);
    // The brush takes the touch in the zoomed content's space.
    EXPECT_EQ(stage->bite_brush->getPosition(),
              stage->content_layer->convertToNodeSpace(engine::Vec2(10, 10)));
}

// A move only writes its point, in the stage's space rather than the zoomed content's, and
// bites nothing.
TEST_F(View3Test, AMoveWritesItsPointAndDoesNotBite) {
    enterStage();
    readyToEat();
    trace.clear();
    touchDown(320, 520);
    step();
    trace.clear();
    touchMove(33, 444);
    touchMove(320.4f, 568.6f);
    touchUp(320, 568);
    step();
    EXPECT_EQ(logLines(), (Strings{"x= 33,y=444", "x=320,y=569"}));
    EXPECT_TRUE(effects().empty()) << "only the touch's start bites";
}

TEST_F(View3Test, TheFirstBiteHidesThePromptAndOpensThePanelOnce) {
    enterStage();
    readyToEat();
    ASSERT_TRUE(stage->eat_prompt->isVisible());
    ASSERT_EQ(stage->setting_panel->isPanelOpen, 0);
    biteAt({320, 520});
    EXPECT_FALSE(stage->eat_prompt->isVisible());
    EXPECT_EQ(stage->setting_panel->isPanelOpen, 1);
    advance(1.2);
    // Folded by the settings button, it stays folded through later bites.
    const engine::Vec2 gear = stage->setting_panel->convertToWorldSpace({384, 512});
    tap(gear.x, gear.y);
    advance(0.5);
    ASSERT_EQ(stage->setting_panel->isPanelOpen, 0);
    biteAt({300, 480});
    advance(1.2);
    EXPECT_EQ(stage->setting_panel->isPanelOpen, 0);
    EXPECT_FALSE(stage->setting_panel->settingButtons[1]->isVisible());
}

TEST_F(View3Test, ThePanelsHomeButtonLeavesForHome) {
    enterStage();
    readyToEat();
    biteAt({320, 520});
    advance(1.0);
    const engine::Vec2 home = stage->setting_panel->convertToWorldSpace(
        stage->setting_panel->settingButtons[1]->getPosition());
    trace.clear();
    tap(home.x, home.y);
    EXPECT_EQ(effects(), Strings{"tap button.mp3"});
    advance(0.45);
    EXPECT_TRUE(sceneRequests().empty());
    advance(0.1);
    EXPECT_EQ(sceneRequests(), Strings{"Main_Screen/fade/1.0"});
    advance(1.1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->screenName(), "Main_Screen");
}

} // namespace
