// The serving stage as it is built: the content layer and what sits outside it, the rows in
// drawing order, the grilled skewer and meat rebuilt from the globals, the closed sub panel
// with its choices at scale 0, the canvas and the bite brush, and a first touch that only the
// category icons answer.
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RenderTexture.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Sprite.h"
#include "game/base/GameGlobals.h"
#include "game/base/PictureName.h"
#include "game/screens/SettingPanel.h"
#include "game/stages/view_3.h"
#include "tests/game/stages/view3_fixture.h"

#include <string>
#include <vector>

namespace {

// The cast is unchecked, so the node passed in must really be a Sprite. That is why the rows for
// the particle system and the canvas carry an empty texture name and skip this call.
std::string textureOf(const engine::Node* node) {
    return static_cast<const engine::Sprite*>(node)->getTextureFileName();
}

// Child order is drawing order here: the settings panel's z of 100 keeps it last, above both the
// zooming content layer and the next button. The next button is a sibling of the content layer, so
// scaling that layer does not move it.
TEST_F(View3Test, StageHoldsTheContentLayerTheNextButtonAndThePanelOnTop) {
    enterStage();
    const std::vector<engine::Node*>& children = stage->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], stage->content_layer);
    EXPECT_EQ(children[1], stage->next_btn);
    EXPECT_EQ(children[2], stage->setting_panel);
    EXPECT_EQ(stage->content_layer->getLocalZOrder(), 0);
    EXPECT_EQ(stage->content_layer->getContentSize(), engine::Size(640, 1136));
    // Stops the test before the panel is dereferenced below.
    ASSERT_NE(stage->setting_panel, nullptr);
    EXPECT_EQ(stage->setting_panel->getLocalZOrder(), 100);
    EXPECT_EQ(stage->setting_panel->getPosition(), engine::Vec2(-330, 570));
    EXPECT_EQ(textureOf(stage->next_btn), "next_btn.png");
    EXPECT_EQ(stage->next_btn->getPosition(), engine::Vec2(585, 1080));
    EXPECT_FALSE(stage->next_btn->isVisible());
    EXPECT_EQ(stage->next_btn->getTag(), 0);
    EXPECT_EQ(stage->next_btn->getNumberOfRunningActions(), 1u) << "pulses while hidden";
}

TEST_F(View3Test, ContentRowsDrawInTheirOrder) {
    enterStage();
    // Children of the content layer in drawing order: z first, then the order they came in.
    struct Row {
        // An empty texture marks a node that is not a plain picture. The shown flag mirrors
        // isVisible() alone: sub_panel counts as shown although its vertical scale of 0 leaves
        // nothing to see.
        std::string name;
        engine::Node* node;
        std::string texture;
        engine::Vec2 at;
        int z;
        float scale;
        bool shown;
    };
    // The rows must be listed in the exact order of the layer's children, since they are compared
    // index by index. The brush's position here is only a filler, as the loop skips that check for
    // it.
    std::vector<Row> rows = {
        {"bite_brush", stage->bite_brush, "eat.png", {0, 0}, -20, 0.3f, true},
        {"bg_sprite", stage->bg_sprite, "level_3_gb.png", {320, 568}, 0, 1, true},
        {"plate", stage->plate, "level_3_plate.png", {333, 509}, 0, 1, true},
    };
    // Index 0 is unused. Each decoration shares the place of the plate item with its number, so
    // category 2 lands at (442, 456).
    const engine::Vec2 places[5] = {{0, 0}, {160, 560}, {442, 456}, {519, 540}, {175, 455}};
    for (int i = 1; i <= 4; ++i)
        rows.push_back({"plate_items " + std::to_string(i), stage->plate_items[i],
                        pictureName("plat_main_item_%d.png", i), places[i], 0, 1, true});
    for (int c = 1; c <= 4; ++c)
        rows.push_back({"decorations " + std::to_string(c), stage->decorations[c],
                        pictureName("v_3_main_item_%d_1.png", c), places[c], 0, 1, false});
    rows.push_back({"eat_prompt", stage->eat_prompt, "Eat_it.png", {324, 863}, 0, 1, false});
    rows.push_back(
        {"main_panel", stage->main_panel, "LEVEL_3_main_panel.png", {324, 963}, 0, 1, true});
    rows.push_back(
        {"sub_panel", stage->sub_panel, "LEVEL_3_SUB_panel.png", {322, 894}, 0, 1, true});
    for (int c = 1; c <= 4; ++c)
        rows.push_back({"main_icons " + std::to_string(c),
                        stage->main_icons[c],
                        pictureName("main_penal_icon_%d.png", c),
                        {iconAt(c)},
                        0,
                        1,
                        true});
    rows.push_back({"sparkle_fx", stage->sparkle_fx, "", {384, 512}, 0, 1, true});
    // Both sticks have the same picture, place and z, so the order of insertion alone puts the
    // food stick over the bare one. Hiding the food stick later uncovers the bare stick in the
    // same spot.
    rows.push_back(
        {"bare_stick", stage->bare_stick, "view_1_stick.png", {327, 552}, 2, 0.5f, true});
    rows.push_back(
        {"food_stick", stage->food_stick, "view_1_stick.png", {327, 552}, 2, 0.5f, true});
    // The 4 and the 3 in these names are the values the fixture gives Meet_int and Meet_sub_int;
    // changing them there changes the pictures expected here.
    rows.push_back({"meat 1", stage->meat[1], "view_2_mite_4_1.png", {322, 501}, 3, 0.5f, true});
    rows.push_back({"meat 2", stage->meat[2], "view_2_mite_4_3.png", {322, 501}, 3, 0.5f, true});
    rows.push_back({"bite_canvas", stage->bite_canvas, "", {320, 568}, 4, 1, true});
    // With z 5 against the canvas's 4, this piece stays in front of whatever the canvas shows.
    rows.push_back(
        {"plate_overlay", stage->plate_overlay, "plat_main_item_5.png", {160, 560}, 5, 1, true});

    const std::vector<engine::Node*>& children = stage->content_layer->getChildren();
    // A differing count must end the test, because the loop indexes the children by row number.
    ASSERT_EQ(children.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(children[i], row.node);
        if (!row.texture.empty()) {
            EXPECT_EQ(textureOf(row.node), row.texture);
        }
        if (row.node != stage->bite_brush) {
            EXPECT_EQ(row.node->getPosition(), row.at);
        }
        EXPECT_EQ(row.node->getLocalZOrder(), row.z);
        // Only the horizontal scale is compared, because the closed sub panel has 1 across and 0
        // down.
        EXPECT_FLOAT_EQ(row.node->getScaleX(), row.scale);
        EXPECT_EQ(row.node->isVisible(), row.shown);
    }
}

TEST_F(View3Test, GrilledLookIsRebuiltFromTheGlobals) {
    // The globals are set before the stage is entered, because it takes its pictures from them
    // while being built. Slots 1 and 4 get distinct values, so a mix-up of slots or of group and
    // variant would show; the other slots are checked against whatever the globals hold.
    stick_item_main[1] = 2;
    stick_item_sub[1] = 7;
    stick_item_main[4] = 3;
    stick_item_sub[4] = 2;
    enterStage();
    const engine::Vec2 slots[6] = {{0, 0}, {145, 55}, {235, 55}, {325, 55}, {415, 55}, {505, 55}};
    // Five slots with a raw and a cooked sprite each; the indexing below relies on this count.
    ASSERT_EQ(stage->food_stick->getChildrenCount(), 10u);
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(stage->slot_pos[s], slots[s]);
        const int group = stick_item_main[s], variant = stick_item_sub[s];
        engine::Sprite* raw = stage->raw_items[s];
        engine::Sprite* cooked = stage->cooked_items[s];
        EXPECT_EQ(textureOf(raw), pictureName("Stick_item_%d_%d_%d.png", group, variant, 1));
        EXPECT_EQ(textureOf(cooked), pictureName("Stick_item_%d_%d_%d.png", group, variant, 3));
        EXPECT_EQ(raw->getOpacity(), 255);
        // 126 is the grilling result the fixture puts in the opacity global; the raw piece beneath
        // stays fully opaque.
        EXPECT_EQ(cooked->getOpacity(), 126);
        for (engine::Sprite* piece : {raw, cooked}) {
            EXPECT_EQ(piece->getParent(), stage->food_stick);
            EXPECT_EQ(piece->getPosition(), slots[s]);
            EXPECT_EQ(piece->getScale(), 1.0f);
        }
        // The grilled picture lies over the raw one.
        const std::vector<engine::Node*>& pieces = stage->food_stick->getChildren();
        // Children come in pairs per slot: slot 3 has its raw piece at index 4 and its cooked one
        // at index 5.
        EXPECT_EQ(pieces[size_t(2 * s - 2)], raw);
        EXPECT_EQ(pieces[size_t(2 * s - 1)], cooked);
    }
    EXPECT_EQ(stage->meat[1]->getOpacity(), 255);
    EXPECT_EQ(stage->meat[2]->getOpacity(), 126);
    EXPECT_EQ(stage->bare_stick->getChildrenCount(), 0u);
}

// The global is a float that can lie outside a sprite's 0 to 255. Both ends are tried with a fresh
// stage each: -40 must give 0 and 300 must give 255, for the meat and the pieces alike.
TEST_F(View3Test, GrillingResultOutOfRangeIsHeldToAnOpacity) {
    for (float grilled : {-40.0f, 300.0f}) {
        opacity = grilled;
        enterStage();
        SCOPED_TRACE(grilled);
        EXPECT_EQ(stage->meat[2]->getOpacity(), grilled < 0 ? 0 : 255);
        EXPECT_EQ(stage->cooked_items[1]->getOpacity(), grilled < 0 ? 0 : 255);
    }
}

TEST_F(View3Test, SubPanelHangsClosedWithItsChoicesAtScaleZero) {
    enterStage();
    // Anchored at the middle of its top edge, the panel keeps that edge at y 894 while its
    // vertical scale changes, so it unfolds downwards.
    EXPECT_EQ(stage->sub_panel->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(stage->sub_panel->getScaleX(), 1.0f);
    EXPECT_EQ(stage->sub_panel->getScaleY(), 0.0f);
    EXPECT_EQ(stage->sub_panel->getBoundingBox().size.height, 0.0f) << "zero height";
    EXPECT_EQ(stage->close_btn->getParent(), stage->sub_panel);
    EXPECT_EQ(stage->close_btn->getPosition(), engine::Vec2(543, 253));
    EXPECT_EQ(textureOf(stage->close_btn), "penal_close_btn.png");
    // Two rows of four, 120 apart across, in the panel's own coordinates; index 0 is unused.
    const engine::Vec2 grid[9] = {{0, 0},   {95, 195}, {215, 195}, {335, 195}, {455, 195},
                                  {95, 65}, {215, 65}, {335, 65},  {455, 65}};
    // The close button plus 4 categories of 8 choices.
    ASSERT_EQ(stage->sub_panel->getChildrenCount(), 1u + 32u);
    for (int c = 1; c <= 4; ++c)
        for (int j = 1; j <= 8; ++j) {
            SCOPED_TRACE("category " + std::to_string(c) + " choice " + std::to_string(j));
            engine::Sprite* choice = stage->choices[c][j];
            EXPECT_EQ(choice->getParent(), stage->sub_panel);
            EXPECT_EQ(textureOf(choice), pictureName("sub_penal_item_%d_%d.png", c, j));
            EXPECT_EQ(choice->getPosition(), grid[j]);
            EXPECT_EQ(stage->choice_grid_pos[j], grid[j]);
            // The choices have their own zero scale besides the panel's, since all 32 share the
            // same eight places and only the open category's eight are raised to 1.
            EXPECT_EQ(choice->getScale(), 0.0f);
            EXPECT_TRUE(choice->isVisible()) << "hidden by scale, not by visibility";
        }
}

TEST_F(View3Test, CanvasAndBrushAreReadyForEating) {
    enterStage();
    EXPECT_TRUE(stage->bite_canvas->isReady());
    EXPECT_EQ(stage->bite_canvas->getContentSize(), engine::Size(640, 1136));
    EXPECT_EQ(stage->bite_brush->getTag(), view_3::kDecorating);
    // The brush adds no colour and multiplies what is on the canvas by one minus its own alpha: an
    // opaque brush pixel erases the canvas there, a transparent one leaves it alone. This is what
    // makes a bite a hole.
    EXPECT_EQ(stage->bite_brush->getBlendFunc(),
              (engine::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_FALSE(stage->sparkle_fx->isActive()) << "stopped until a decoration is chosen";
    EXPECT_EQ(stage->selected_category, 0);
    EXPECT_FALSE(stage->voice_busy);
    EXPECT_TRUE(stage->touch_listener->isEnabled());
    EXPECT_TRUE(effects().empty()) << "init plays no sound";
}

// Taps where the close button, the choices and the next button are once the panel is open,
// then on an icon: only the icon answers.
TEST_F(View3Test, RightAfterEntryOnlyTheIconsAnswer) {
    enterStage();
    // Open, the panel would have its lower left corner at (32, 604). The close button at (543,
    // 253) inside it gives (575, 857), and choices 1, 2 and 8 give the next three points. The next
    // button is tried at its real place while still hidden.
    const engine::Vec2 closed[] = {{575, 857}, {127, 799}, {247, 799}, {487, 669}, nextButtonAt()};
    for (const engine::Vec2 at : closed) {
        SCOPED_TRACE(at.x);
        tap(at.x, at.y);
        step();
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(stage->selected_category, 0);
        // A tap that hits something closes the gate, so an open gate is further proof of a miss.
        // It also means the next tap is delivered, without which its silence would prove nothing.
        EXPECT_TRUE(stage->touch_listener->isEnabled());
        for (int c = 1; c <= 4; ++c)
            EXPECT_FALSE(stage->decorations[c]->isVisible());
    }
    // The icon's answer shows that touches do reach the stage, so the earlier taps were ignored
    // rather than lost. The effects list still covers the whole test, hence exactly one sound.
    tap(iconAt(2).x, iconAt(2).y);
    EXPECT_EQ(effects(), std::vector<std::string>{"loading_3.mp3"});
    EXPECT_EQ(stage->selected_category, 2);
    EXPECT_FALSE(stage->touch_listener->isEnabled());
}

} // namespace
