// The grilling stage as it is built: every node of the layer in drawing order with its picture,
// place, z-order, scale and first state; the skewer's pieces and the meat from the shared
// record; what shows at entry; the pulses; the hand's first hint and the sizzle.
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressTimer.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/screens/SettingPanel.h"
#include "game/stages/view_2.h"
#include "tests/game/stages/view2_fixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Gives a sprite's picture name, or the type name for a node that is not a sprite, so one text
// column of the table below can describe both sorts.
std::string textureOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->getTextureFileName() : node->typeName();
}

// Shown on screen: visible, not transparent, and a particle system only while it emits.
bool shows(const engine::Node* node) {
    // Both tests are needed: meat states 2 to 4 are visible from the start and hidden only by
    // opacity 0. Position is not looked at, so the settings panel at x -330 counts as shown.
    if (!node->isVisible() || node->getOpacity() == 0) return false;
    const auto* particles = dynamic_cast<const engine::ParticleSystem*>(node);
    return !particles || particles->isActive();
}

// Compares the layer's child list with a table, row by row. A node added, dropped or moved in the
// drawing order fails here, and the table must then change in the same place.
TEST_F(View2Test, LayerHoldsItsNodesInDrawingOrder) {
    // Before its first frame, so no pulse has changed a scale yet.
    stage = view_2::create();
    ASSERT_NE(stage, nullptr);
    const float s = designScale();
    // One expected child of the layer. The rows stand in drawing order, with z rising from 0
    // through 100 to 500, and the name serves only to label a failure.
    struct Row {
        const char* name;
        engine::Node* node;
        std::string texture;
        engine::Vec2 at;
        int z;
        // Kept per axis because some nodes differ between them: the red sugar effect has a
        // negative x scale, which mirrors it.
        float scaleX, scaleY;
        bool visible;
        int opacity;
    } rows[] = {
        {"bg_sprite", stage->bg_sprite, "vew_2_bg.png", {320, 568}, 0, s, s, true, 255},
        {"grill_back", stage->grill_back, "bbq_1.png", {320, 376}, 0, s, s, true, 255},
        {"grill_middle", stage->grill_middle, "bbq_2.png", {320, 376}, 0, s, s, true, 255},
        {"fire 1", stage->fires[0], "ParticleSystem", {337, 435}, 0, s, s, true, 150},
        {"fire 2", stage->fires[1], "ParticleSystem", {528, 435}, 0, s, s, true, 150},
        {"fire 3", stage->fires[2], "ParticleSystem", {145, 435}, 0, s, s, true, 150},
        {"grill_front", stage->grill_front, "bbq_3.png", {320, 376}, 0, s, s, true, 255},
        {"stick_sprite", stage->stick_sprite, "view_1_stick.png", {310, 490}, 0, s, s, true, 253},
        {"meat 1", stage->meat_states[1], "view_2_mite_2_1.png", {323, 417}, 0, s, s, true, 255},
        {"meat 2", stage->meat_states[2], "view_2_mite_2_2.png", {323, 417}, 0, s, s, true, 0},
        {"meat 3", stage->meat_states[3], "view_2_mite_2_3.png", {323, 417}, 0, s, s, true, 0},
        {"meat 4", stage->meat_states[4], "view_2_mite_2_4.png", {323, 417}, 0, s, s, true, 0},
        {"progress_frame",
         stage->progress_frame,
         "progress_bar_2.png",
         {320, 715},
         0,
         s,
         s,
         false,
         255},
        {"progress_bar", stage->progress_bar, "ProgressTimer", {320, 715}, 0, 1, 1, true, 255},
        {"smiley", stage->smiley, "smily.png", {185, 715}, 0, s, s, false, 255},
        {"table", stage->table, "view_2_table.png", {480, 24}, 0, s, s, true, 255},
        {"shaker 1", stage->shakers[1], "item_use_2.png", {417, 260}, 0, s, s, true, 255},
        {"shaker 2", stage->shakers[2], "item_use_5.png", {564, 272}, 0, s, s, true, 255},
        {"next_btn", stage->next_btn, "next_btn.png", {585, 1080}, 0, s, s, false, 255},
        {"restart_btn", stage->restart_btn, "restart.png", {585, 1080}, 0, s, s, false, 255},
        {"setting_panel", stage->setting_panel, "SettingPanel", {-330, 570}, 100, 1, 1, true, 255},
        {"redsugar_fx",
         stage->redsugar_fx,
         "ParticleSystem",
         {373, 655},
         100,
         -designFactorX(),
         s,
         true,
         255},
        {"pepper_fx", stage->pepper_fx, "ParticleSystem", {373, 655}, 100, s, s, true, 255},
        {"hand_hint",
         stage->hand_hint,
         "hand_indigation.png",
         {370, 521},
         500,
         designFactorX(),
         designFactorY(),
         false,
         255},
        {"circle_hint", stage->circle_hint, "circle_hint.png", {310, 606}, 500, s, s, false, 255},
    };
    const std::vector<engine::Node*>& children = stage->getChildren();
    // Must stop the test on a mismatch, since the loop indexes the children by row number and
    // would read past the end of a shorter list.
    ASSERT_EQ(children.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.node, nullptr);
        // Comparing pointers ties the stage's member to its place in the order; the lines after it
        // check that node's state.
        EXPECT_EQ(children[i], row.node);
        EXPECT_EQ(textureOf(row.node), row.texture);
        EXPECT_EQ(row.node->getPosition(), row.at);
        EXPECT_EQ(row.node->getLocalZOrder(), row.z);
        // Scales come out of a computed factor and get a float tolerance, while positions are
        // whole design points and are compared exactly.
        EXPECT_FLOAT_EQ(row.node->getScaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(row.node->getScaleY(), row.scaleY);
        EXPECT_EQ(row.node->isVisible(), row.visible);
        EXPECT_EQ(row.node->getOpacity(), row.opacity);
    }
    // The two buttons share one spot, so the tags are checked to differ: 0 for next, 1 for
    // restart.
    EXPECT_EQ(stage->next_btn->getTag(), 0);
    EXPECT_EQ(stage->restart_btn->getTag(), 1);
    EXPECT_EQ(stage->redsugar_fx->getGlobalZOrder(), 100);
    EXPECT_EQ(stage->pepper_fx->getGlobalZOrder(), 100);
    // The recorded homes must equal the places the shakers are built at, which are also the points
    // the fixture's shakerAt touches.
    EXPECT_EQ(stage->shaker_home_pos[1], engine::Vec2(417, 260));
    EXPECT_EQ(stage->shaker_home_pos[2], engine::Vec2(564, 272));
}

TEST_F(View2Test, TheBarFillsFromItsLeftEdgeFromNothing) {
    enterStage();
    const engine::ProgressTimer* bar = stage->progress_bar;
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::Bar);
    // A midpoint at x 0 with a change rate of 1 along x and 0 along y makes the bar grow to the
    // right at full height.
    EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    EXPECT_EQ(bar->getSprite()->getTextureFileName(), "progress_bar_1.png");
}

// Slots 1 to 5 of the record, never entry 0; four stacked states, the raw one on show.
TEST_F(View2Test, EachSlotStacksTheFourCookStatesOfItsPiece) {
    // The record is changed before entry because the stage picks the pieces' pictures while it is
    // built. Slot 2 now equals slot 4, so the same piece in two slots is covered too.
    stick_item_main[2] = 1;
    stick_item_sub[2] = 3;
    enterStage();
    // Entry 0 is a filler that keeps the index equal to the slot number; the loop starts at 1.
    const int mains[6] = {0, 1, 1, 2, 1, 3};
    const int subs[6] = {0, 1, 3, 1, 3, 8};
    // The slots lie 90 apart from 145: slot 3 is at 145 + 2 * 90 = 325.
    const float xs[6] = {0, 145, 235, 325, 415, 505};
    // Five slots times four cook states.
    ASSERT_EQ(stage->stick_sprite->getChildrenCount(), 20u);
    // Runs on across the slots, so the pieces must be added slot by slot and state by state: slot
    // 3, state 2 is child 9.
    size_t child = 0;
    for (int slot = 1; slot <= 5; ++slot)
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE(std::to_string(slot) + "/" + std::to_string(c));
            engine::Sprite* piece = stage->stick_items[slot][c];
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(stage->stick_sprite->getChildren()[child++], piece);
            // For slot 5 in state 4 this gives Stick_item_3_8_4.png.
            EXPECT_EQ(piece->getTextureFileName(), "Stick_item_" + std::to_string(mains[slot]) +
                                                       "_" + std::to_string(subs[slot]) + "_" +
                                                       std::to_string(c) + ".png");
            EXPECT_EQ(piece->getPosition(), engine::Vec2(xs[slot], 55));
            EXPECT_EQ(stage->slot_pos[slot], engine::Vec2(xs[slot], 55));
            // The pieces are children of the skewer and take on its scale, so their own stays 1.
            EXPECT_EQ(piece->getScale(), 1.0f);
            EXPECT_EQ(piece->getOpacity(), c == 1 ? 255 : 0);
        }
}

// Filters the children by what shows and compares the list in drawing order. Of the 25 nodes 14
// remain: three meat states are transparent, six nodes are invisible and the two shaker effects
// are not emitting.
TEST_F(View2Test, AtEntryOnlyTheGrillTheFoodTheShakersAndTheEmptyBarShow) {
    enterStage();
    std::vector<engine::Node*> shown;
    for (engine::Node* node : stage->getChildren())
        if (shows(node)) shown.push_back(node);
    const std::vector<engine::Node*> expected = {
        stage->bg_sprite,      stage->grill_back,    stage->grill_middle, stage->fires[0],
        stage->fires[1],       stage->fires[2],      stage->grill_front,  stage->stick_sprite,
        stage->meat_states[1], stage->progress_bar,  stage->table,        stage->shakers[1],
        stage->shakers[2],     stage->setting_panel,
    };
    EXPECT_EQ(shown, expected);
    for (int slot = 1; slot <= 5; ++slot)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(shows(stage->stick_items[slot][c]), c == 1) << slot << "/" << c;
}

TEST_F(View2Test, TheHandPointsFromThePepperShakerAfterOnePointTwoSeconds) {
    // One frame of the 1.2 s has passed on entry.
    enterStage();
    // With the entry frame this makes 71 of the 72 frames in 1.2 s, so the hand must still be
    // hidden and the next step must bring it.
    advance(1.2 - 2.0 / 60);
    EXPECT_FALSE(stage->hand_hint->isVisible());
    EXPECT_EQ(stage->hint_step, 0);
    step();
    EXPECT_TRUE(stage->hand_hint->isVisible());
    EXPECT_EQ(stage->hint_step, 1);
    EXPECT_EQ(stage->hand_hint->getPosition(), engine::Vec2(457, 215));
    // It rests a second where it stands, then moves to the meat in one more.
    advance(0.98);
    EXPECT_EQ(stage->hand_hint->getPosition(), engine::Vec2(457, 215));
    // Within a frame's travel of the meat.
    advance(1.02);
    // The move covers 83 points across and 329 up in 60 frames, about 1.4 and 5.5 a frame, which
    // is where the tolerances of 2 and 6 come from.
    EXPECT_NEAR(stage->hand_hint->getPositionX(), 374, 2);
    EXPECT_NEAR(stage->hand_hint->getPositionY(), 544, 6);
}

// The buttons squeeze in 0.2 s each way in the pair form, the circle in 0.5 s in the uniform
// form; entered one frame ago, so each bottoms out at those times.
TEST_F(View2Test, TheCircleAndTheExitButtonsPulseWhileHidden) {
    enterStage();
    // Together with the entry frame this is 0.2 s, the low point of the buttons' first squeeze.
    advance(0.2 - 1.0 / 60);
    for (const engine::Sprite* button : {stage->next_btn, stage->restart_btn}) {
        EXPECT_NEAR(button->getScaleX(), 0.9f * designFactorX(), 1e-4);
        EXPECT_NEAR(button->getScaleY(), 0.9f * designFactorY(), 1e-4);
    }
    // Now 0.5 s after entry, the low point of the circle's slower pulse.
    advance(0.3);
    EXPECT_NEAR(stage->circle_hint->getScale(), 0.9f * designScale(), 1e-4);
    // Now 1.0 s after entry: the circle has finished one full pulse, and the buttons, at 0.4 s a
    // pulse, are at the low point of their third.
    advance(0.5);
    EXPECT_NEAR(stage->circle_hint->getScale(), designScale(), 1e-4);
    EXPECT_NEAR(stage->restart_btn->getScaleX(), 0.9f * designFactorX(), 1e-4) << "and again";
}

// Checks both the list of sounds started and the number still looping, so a second start or a
// sound played only once would fail.
TEST_F(View2Test, TheGrillSizzlesInOneLoopFromEntry) {
    enterStage();
    EXPECT_EQ(effects(), Strings{"BBQskewer.mp3"});
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(audio()->effects().empty());
    EXPECT_TRUE(audio()->effects().back().params.loop);
    EXPECT_EQ(audio()->loopingEffects(), 1u);
}

} // namespace
