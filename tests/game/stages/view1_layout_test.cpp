// The skewer stage as it is built: the scene tree, the strip and its plates, the pieces on
// them, the pulses, the settings panel, the stick slots, and the interstitial on every third
// entry.
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/bridge/CommanBridge.h"
#include "game/screens/SettingPanel.h"
#include "game/stages/LockableScrollView.h"
#include "game/stages/view_1.h"
#include "tests/game/stages/view1_fixture.h"

#include <string>
#include <vector>

namespace {

// The cast is unchecked, so the node passed in has to be a Sprite. Any other kind of node would
// compile here and be undefined behaviour at run time.
std::string textureOf(const engine::Node* node) {
    return static_cast<const engine::Sprite*>(node)->getTextureFileName();
}

TEST_F(View1Test, LayerHoldsItsNodesInDrawingOrder) {
    // Before its first frame, so no pulse has changed a scale yet.
    stage = view_1::create();
    // Stops the test here because the table below dereferences the stage for each of its rows.
    ASSERT_NE(stage, nullptr);
    struct Row {
        const char* name;
        engine::Node* node;
        const char* texture;
        engine::Vec2 at;
    } rows[] = {
        {"bg_sprite", stage->bg_sprite, "view_1_bg.png", {320, 568}},
        {"dish_panel", stage->dish_panel, "dish_penal.png", {320, 318}},
        {"stick_sprite", stage->stick_sprite, "view_1_stick.png", {320, 805}},
        {"next_btn", stage->next_btn, "next_btn.png", {585, 1080}},
        {"group_btn[1]", stage->group_btn[1], "view_1_btn.png", {120, 50}},
        {"group_btn[2]", stage->group_btn[2], "view_2_btn.png", {320, 50}},
        {"group_btn[3]", stage->group_btn[3], "view_3_btn.png", {520, 50}},
    };
    const std::vector<engine::Node*>& children = stage->getChildren();
    // Seven rows plus the settings panel make eight children. This is an ASSERT because the loop
    // indexes the child list by row, and a shorter list would be read past its end.
    ASSERT_EQ(children.size(), std::size(rows) + 1) << "and the settings panel";
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(children[i], rows[i].node);
        EXPECT_EQ(textureOf(rows[i].node), rows[i].texture);
        EXPECT_EQ(rows[i].node->getPosition(), rows[i].at);
        EXPECT_FLOAT_EQ(rows[i].node->getScaleX(), designScale());
        // All seven share z order 0, so only their place in the child list orders them. Inserting
        // a node between them shifts the later rows and fails the test.
        EXPECT_EQ(rows[i].node->getLocalZOrder(), 0);
    }
    // Hidden and tagged 0 is the button's state before any press. The first press changes the tag
    // to 10.
    EXPECT_FALSE(stage->next_btn->isVisible());
    EXPECT_EQ(stage->next_btn->getTag(), 0);
}

// The panel's z order of 100 puts it above the other nodes, which are at 0, and also above a
// dragged piece. Its x of -330 lies left of the design frame, which starts at 0.
TEST_F(View1Test, SettingsPanelSitsOnTop) {
    enterStage();
    engine::Node* last = stage->getChildren().back();
    EXPECT_EQ(last, stage->setting_panel);
    ASSERT_NE(stage->setting_panel, nullptr);
    EXPECT_EQ(stage->setting_panel->typeName(), "SettingPanel");
    EXPECT_EQ(stage->setting_panel->getLocalZOrder(), 100);
    EXPECT_EQ(stage->setting_panel->getPosition(), engine::Vec2(-330, 570));
}

// Two pages of 640 give the container width of 1280, while the view is only as large as the panel.
// The heights are equal, which leaves sideways travel only. The second page is therefore at
// content offset -640.
TEST_F(View1Test, StripIsTwoPagesInsideThePanel) {
    enterStage();
    LockableScrollView* strip = stage->dish_scroll;
    EXPECT_EQ(strip->getParent(), stage->dish_panel);
    EXPECT_EQ(strip->getViewSize(), stage->dish_panel->getContentSize());
    EXPECT_EQ(strip->getContainerSize(),
              engine::Size(1280, stage->dish_panel->getContentSize().height));
    EXPECT_EQ(strip->getDirection(), engine::ScrollView::Direction::Horizontal);
    EXPECT_EQ(strip->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(strip->getContentOffset(), engine::Vec2(0, 0));
    EXPECT_FALSE(strip->isMoveLocked());
}

// Two stages are needed here. The first is created but never becomes the running scene, so its
// strip is still at scale 0. The second has had its one frame, and its strip has its full scale.
TEST_F(View1Test, StripAppearsOnTheFirstFrame) {
    view_1* fresh = view_1::create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->dish_scroll->getScale(), 0.0f);
    enterStage();
    EXPECT_FLOAT_EQ(stage->dish_scroll->getScale(), designScale());
}

// Positions are local to the strip's container, so they don't change when it scrolls. Plates 4 to
// 7 repeat plates 0 to 3 one page to the right: 150 + 640 = 790 and 495 + 640 = 1135.
TEST_F(View1Test, PlatesStandTwoByTwoOnEachPage) {
    enterStage();
    const engine::Vec2 local[8] = {{150, 305}, {495, 305},  {150, 120}, {495, 120},
                                   {790, 305}, {1135, 305}, {790, 120}, {1135, 120}};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(stage->plate[k]->getParent(), stage->dish_scroll->getContainer());
        EXPECT_EQ(stage->dish_scroll->getContainer()->getChildren()[size_t(k)], stage->plate[k]);
        EXPECT_EQ(textureOf(stage->plate[k]), "view_plate.png");
        EXPECT_EQ(stage->plate[k]->getPosition(), local[k]);
        EXPECT_EQ(stage->plate[k]->getScale(), 1.0f);
    }
}

TEST_F(View1Test, EveryPlateCarriesAPieceOfEachGroupWithGroupOneShown) {
    enterStage();
    for (int k = 0; k < 8; ++k) {
        // Four children, one for each group, and nothing else on the plate. Switching groups
        // changes scales and doesn't add or remove pieces.
        ASSERT_EQ(stage->plate[k]->getChildrenCount(), 4u);
        for (int g = 1; g <= 4; ++g) {
            SCOPED_TRACE("group " + std::to_string(g) + " plate " + std::to_string(k));
            // File names count plates from 1, and group 4 has one more suffix. Group 2 on plate 2
            // is "view_1_dish_item_2_3.png", while group 4 on the same plate is
            // "view_1_dish_item_4_3_1.png".
            const std::string texture =
                g == 4 ? "view_1_dish_item_4_" + std::to_string(k + 1) + "_1.png"
                       : "view_1_dish_item_" + std::to_string(g) + "_" + std::to_string(k + 1) +
                             ".png";
            engine::Sprite* item = stage->dish_item[g][k];
            EXPECT_EQ(item->getParent(), stage->plate[k]);
            EXPECT_EQ(textureOf(item), texture);
            // All four pieces of a plate lie on the same point, so scale alone decides which one
            // is seen.
            EXPECT_EQ(item->getPosition(), engine::Vec2(138, 103));
            EXPECT_EQ(item->getScale(), g == 1 ? 1.0f : 0.0f);
            EXPECT_TRUE(item->isVisible()) << "hidden by scale, not by visibility";
        }
    }
}

// The next button's pulse already runs while the button is hidden, so it is in motion as soon as
// the button is made visible. The pulse of a group button marks the selected group.
TEST_F(View1Test, OnlyTheFirstGroupButtonAndTheHiddenNextButtonPulse) {
    enterStage();
    EXPECT_EQ(stage->group_btn[1]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(stage->group_btn[2]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(stage->group_btn[3]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(stage->next_btn->getNumberOfRunningActions(), 1u);
    // Entered one frame ago: the squeeze bottoms out at 0.2 s and is back at 0.4 s.
    struct Beat {
        double at;
        float scale;
    } beats[] = {{0.2, 0.9f}, {0.4, 1.0f}, {0.6, 0.9f}, {0.8, 1.0f}};
    // enterStage has already used one frame, and advance takes a duration, not a point in time.
    // The first step is therefore 0.2 - 1/60 s, and each later one is the gap between two beats.
    double now = 1.0 / 60;
    for (const Beat& beat : beats) {
        advance(beat.at - now);
        now = beat.at;
        SCOPED_TRACE(beat.at);
        // The group button's pulse is multiplied by the design factor of each axis, so x and y are
        // checked apart. The next button pulses between plain 0.9 and 1.0 without that factor.
        EXPECT_NEAR(stage->group_btn[1]->getScaleX(), beat.scale * designFactorX(), 1e-4);
        EXPECT_NEAR(stage->group_btn[1]->getScaleY(), beat.scale * designFactorY(), 1e-4);
        EXPECT_NEAR(stage->next_btn->getScaleX(), beat.scale, 1e-4);
    }
}

// Slots count from 1 and stand 90 points apart: slot 3 is at 155 + 2 * 90 = 335. Entries 0, 6 and
// 7 of the array stay at the origin, so an index that is off by one shows up as a piece in the
// corner.
TEST_F(View1Test, StateAfterInit) {
    enterStage();
    const engine::Vec2 slots[6] = {{0, 0},     {155, 815}, {245, 815},
                                   {335, 815}, {425, 815}, {515, 815}};
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(stage->slot_pos[slot], slots[slot]) << "slot " << slot;
    EXPECT_EQ(stage->slot_pos[6], engine::Vec2(0, 0));
    EXPECT_EQ(stage->slot_pos[7], engine::Vec2(0, 0));
    EXPECT_EQ(stage->selected_group, 1);
    EXPECT_EQ(stage->pick_count, 0);
    EXPECT_EQ(stage->drag_state, 0);
    EXPECT_EQ(stage->stick_count, 0);
    EXPECT_EQ(stage->picked_variant, 0);
    EXPECT_EQ(stage->pick_start_pos, engine::Vec2(0, 0));
    EXPECT_FALSE(stage->touch_locked);
    EXPECT_NE(stage->touch_listener, nullptr);
}

TEST_F(View1Test, EveryThirdEntryAsksForAnInterstitial) {
    CommanBridge::getInstance()->fullAdTurn = 1; // as the splash leaves it
    struct Entry {
        int number;
        bool asks;
        int adCounterAfter;
    } entries[] = {{1, false, 1}, {2, false, 2}, {3, true, 0},
                   {4, false, 1}, {5, false, 2}, {6, true, 0}};
    // The baseline for the first entry. It is refreshed at the end of each round, so a turn is
    // compared with the one just before it and not with the start.
    int turn = CommanBridge::getInstance()->fullAdTurn;
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.number);
        // Clears what the previous entry left behind, so that its events are not counted for this
        // one.
        trace.clear();
        enterStage();
        advance(1.1); // past the fade of the entries after the first
        EXPECT_EQ(pacingEvents() > 0, entry.asks);
        // The counter runs 1, 2, 0, and the entry on which it returns to 0 is the one that asks.
        // Entries 3 and 6 do so here.
        EXPECT_EQ(adCounter, entry.adCounterAfter);
        const int turnNow = CommanBridge::getInstance()->fullAdTurn;
        EXPECT_EQ(turnNow != turn, entry.asks) << "the bridge's cycle moves only when asked";
        turn = turnNow;
    }
}

TEST_F(View1Test, UnlockedStripScrollsToTheSecondPage) {
    enterStage();
    // The finger travels 580 points but the strip comes to rest a full page away, at -640, because
    // it settles on page bounds. Plate 4 then stands at 790 - 640 = 150, where plate 0 was.
    swipeStrip(-580);
    EXPECT_EQ(stage->dish_scroll->getContentOffset(), engine::Vec2(-640, 0));
    EXPECT_EQ(plateAt(4), engine::Vec2(150, 408));
}

} // namespace
