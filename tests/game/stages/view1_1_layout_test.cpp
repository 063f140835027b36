// The seasoning stage as it is built: every node in drawing order with its picture, place,
// scale, order, opacity and visibility; the stream's two frames; the five particle systems
// above everything and silent; the pulses; the state the sequence starts from; and the chosen
// meat's own pictures.
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/screens/SettingPanel.h"
#include "game/stages/view_1_1.h"
#include "tests/game/stages/view1_1_fixture.h"

#include <string>
#include <vector>

namespace {

// The cast is unchecked, so `node` has to be a Sprite; any other node type would be undefined
// behaviour.
std::string textureOf(const engine::Node* node) {
    return static_cast<const engine::Sprite*>(node)->getTextureFileName();
}

TEST_F(SeasoningTest, LayerHoldsItsNodesInDrawingOrder) {
    // Has to be set before create(), which picks the meat's pictures while building: 3 gives
    // view_1_dish_item_4_3_1.png and its _2 partner in the rows below.
    Meet_int = 3;
    // Before its first frame, so no pulse or animation has changed anything yet.
    stage = view_1_1::create();
    ASSERT_NE(stage, nullptr);
    // One expected sprite, listed in child order. Opacity and visibility are separate ways to
    // hide: the seasoned piece and the two bowl items are visible at opacity 0, while the button
    // and the hints are opaque but invisible. The ingredients start at x 1000 and the cover at
    // 1500, to the right of the waiting spot at 565.
    struct Row {
        const char* name;
        engine::Node* node;
        const char* texture;
        engine::Vec2 at;
        int z;
        uint8_t opacity;
        bool visible;
    } rows[] = {
        {"bg_sprite", stage->bg_sprite, "view_1_bg.png", {320, 568}, 0, 255, true},
        {"next_btn", stage->next_btn, "next_btn.png", {585, 1080}, 0, 255, false},
        {"wood_sprite", stage->wood_sprite, "view_1_wood.png", {256, 296}, 0, 255, true},
        {"bowl_back", stage->bowl_back, "view_1_bowl_b.png", {254, 358}, 0, 255, true},
        {"piece_seasoned",
         stage->piece_seasoned,
         "view_1_dish_item_4_3_2.png",
         {254, 358},
         0,
         0,
         true},
        {"piece_plain", stage->piece_plain, "view_1_dish_item_4_3_1.png", {254, 358}, 0, 255, true},
        {"stream_sprite", stage->stream_sprite, "shup_1.png", {282, 541}, 0, 255, true},
        {"bowl_item[2]", stage->bowl_item[2], "bowl_item_2.png", {254, 358}, 0, 0, true},
        {"bowl_item[3]", stage->bowl_item[3], "bowl_item_3.png", {254, 358}, 0, 0, true},
        {"bowl_front", stage->bowl_front, "view_1_bowl_f.png", {254, 358}, 0, 255, true},
        {"item_use[1]", stage->item_use[1], "item_use_1.png", {1000, 395}, 0, 255, true},
        {"item_use[2]", stage->item_use[2], "item_use_2.png", {1000, 395}, 0, 255, true},
        {"item_use[3]", stage->item_use[3], "item_use_3.png", {1000, 395}, 0, 255, true},
        {"item_use[4]", stage->item_use[4], "item_use_4.png", {1000, 395}, 0, 255, true},
        {"item_use[5]", stage->item_use[5], "item_use_5.png", {1000, 395}, 0, 255, true},
        {"cover_sprite", stage->cover_sprite, "plastic.png", {1500, 585}, 0, 255, true},
        {"hand_hint", stage->hand_hint, "hand_indigation.png", {300, 310}, 500, 255, false},
        {"circle_hint", stage->circle_hint, "circle_hint.png", {254, 484}, 500, 255, false},
    };
    // Only direct children of type Sprite are gathered, which leaves out the particle systems and
    // the jar's contents, a child of item_use[3].
    std::vector<engine::Node*> sprites;
    for (engine::Node* child : stage->getChildren())
        if (child->typeName() == "Sprite") sprites.push_back(child);
    // Stops the test on a mismatch, since the loop indexes `sprites` by row.
    ASSERT_EQ(sprites.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sprites[i], row.node);
        EXPECT_EQ(textureOf(row.node), row.texture);
        EXPECT_EQ(row.node->getPosition(), row.at);
        EXPECT_EQ(row.node->getLocalZOrder(), row.z);
        EXPECT_EQ(row.node->getOpacity(), row.opacity);
        EXPECT_EQ(row.node->isVisible(), row.visible);
        EXPECT_EQ(row.node->getRotation(), 0.0f);
        // The stream is built with a vertical scale of 0, so it can't match the common scale; the
        // next test checks it.
        if (row.node != stage->stream_sprite) {
            EXPECT_FLOAT_EQ(row.node->getScaleX(), designScale());
            EXPECT_FLOAT_EQ(row.node->getScaleY(), designScale());
        }
    }
    EXPECT_EQ(stage->next_btn->getTag(), 0);
}

TEST_F(SeasoningTest, StreamHangsFromItsTopCollapsedAndAnimatesFromTheStart) {
    enterStage();
    engine::Sprite* stream = stage->stream_sprite;
    // With the anchor at the top edge, a change of vertical scale moves only the bottom edge, so
    // the stream lengthens downwards from a fixed top.
    EXPECT_EQ(stream->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(stream->getScaleX(), designFactorX());
    EXPECT_EQ(stream->getScaleY(), 0.0f);
    EXPECT_EQ(stream->getNumberOfRunningActions(), 1u);
    // Entered one frame ago; each frame of the loop lasts 0.3 s.
    struct Moment {
        double at;
        const char* picture;
    } moments[] = {
        {0.1, "shup_2.png"}, {0.4, "shup_1.png"}, {0.7, "shup_2.png"}, {1.0, "shup_1.png"}};
    // enterStage() has already let one frame pass. advance() takes a duration, so each step is the
    // difference from the previous moment. The samples at 0.1, 0.4, 0.7 and 1.0 s fall inside
    // successive 0.3 s frames, clear of the changes at 0.3, 0.6 and 0.9 s.
    double now = 1.0 / 60;
    for (const Moment& m : moments) {
        advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(textureOf(stream), m.picture);
    }
}

TEST_F(SeasoningTest, ContentsSitInsideTheGarlicJar) {
    enterStage();
    engine::Sprite* content = stage->item_use_content;
    EXPECT_EQ(content->getParent(), stage->item_use[3]);
    EXPECT_EQ(textureOf(content), "item_use_3_1.png");
    // Measured in the jar's own space, not the stage's. The scale stays 1 because the jar's design
    // scale already applies to its children.
    EXPECT_EQ(content->getPosition(), engine::Vec2(124, 70));
    EXPECT_EQ(content->getScale(), 1.0f);
}

TEST_F(SeasoningTest, ParticleSystemsDrawAboveEverythingAndEmitNothing) {
    enterStage();
    struct Row {
        const char* name;
        engine::ParticleSystem* system;
        engine::Vec2 at;
        bool mirrored;
    } rows[] = {
        {"complete_fx", stage->complete_fx, {255, 344}, false},
        {"redsugar_fx", stage->redsugar_fx, {273, 539}, true},
        {"salt_fx", stage->salt_fx, {273, 539}, false},
        {"pepper_fx", stage->pepper_fx, {268, 553}, false},
        {"garlic_fx", stage->garlic_fx, {268, 500}, false},
    };
    std::vector<engine::Node*> systems;
    for (engine::Node* child : stage->getChildren())
        if (child->typeName() == "ParticleSystem") systems.push_back(child);
    ASSERT_EQ(systems.size(), std::size(rows));
    // A full second passes first, so a system that emitted by itself would show up as active or
    // with live particles.
    advance(1.0);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(systems[i], row.system);
        // isEmpty() doesn't speak of live particles: it has to be false here while the particle
        // count is 0.
        EXPECT_FALSE(row.system->isEmpty());
        EXPECT_EQ(row.system->getPosition(), row.at);
        EXPECT_EQ(row.system->getLocalZOrder(), 100);
        // The local order of 100 is lower than the hints' 500, so the global order is what lifts
        // the particles above them.
        EXPECT_EQ(row.system->getGlobalZOrder(), 100.0f);
        // A negative horizontal scale flips redsugar_fx left to right; it shares its position with
        // salt_fx, which isn't flipped.
        EXPECT_FLOAT_EQ(row.system->getScaleX(), row.mirrored ? -designFactorX() : designScale());
        EXPECT_FLOAT_EQ(row.system->getScaleY(), designScale());
        EXPECT_FALSE(row.system->isActive());
        EXPECT_EQ(row.system->getParticleCount(), 0u);
    }
}

TEST_F(SeasoningTest, SettingsPanelSitsOverTheStage) {
    enterStage();
    ASSERT_NE(stage->setting_panel, nullptr);
    EXPECT_EQ(stage->setting_panel->getParent(), stage);
    EXPECT_EQ(stage->setting_panel->getLocalZOrder(), 100);
    // A negative x puts the panel's position beyond the left edge of the design frame.
    EXPECT_EQ(stage->setting_panel->getPosition(), engine::Vec2(-330, 570));
}

TEST_F(SeasoningTest, NextButtonAndCirclePulseWhileHidden) {
    enterStage();
    // Entered one frame ago: the button's squeeze bottoms out at 0.2 s, the circle's at 0.5 s.
    struct Beat {
        double at;
        float button;
        float circle;
    } beats[] = {{0.2, 0.9f, 0.96f}, {0.4, 1.0f, 0.92f}, {0.5, 0.95f, 0.9f}, {1.0, 0.9f, 1.0f}};
    double now = 1.0 / 60;
    for (const Beat& beat : beats) {
        advance(beat.at - now);
        now = beat.at;
        SCOPED_TRACE(beat.at);
        EXPECT_NEAR(stage->next_btn->getScaleX(), beat.button * designFactorX(), 1e-4);
        EXPECT_NEAR(stage->next_btn->getScaleY(), beat.button * designFactorY(), 1e-4);
        EXPECT_NEAR(stage->circle_hint->getScale(), beat.circle * designScale(), 1e-4);
    }
    EXPECT_FALSE(stage->next_btn->isVisible());
    EXPECT_FALSE(stage->circle_hint->isVisible());
}

// A count of 0 means no ingredient has been called in yet, and waitForIngredient(1) holds on until
// it reaches 1. After the first frame "first_Effect" must still be scheduled, and the gate is open
// although nothing waits to be dragged.
TEST_F(SeasoningTest, StartsWithNothingBroughtInAndTheGateOpen) {
    enterStage();
    EXPECT_EQ(stage->ingredient_count, 0);
    EXPECT_EQ(stage->dragged_item, 0);
    EXPECT_EQ(stage->applied_step, 0);
    EXPECT_FALSE(stage->touch_locked);
    EXPECT_NE(stage->touch_listener, nullptr);
    EXPECT_TRUE(stage->isScheduled("first_Effect"));
}

TEST_F(SeasoningTest, ChosenMeatShowsItsOwnPlainAndSeasonedPictures) {
    // Each pass enters a new stage and replaces `stage`, so pointers from the previous meat
    // mustn't be kept. The bounding boxes rely on the view opened in SetUp(), as sizes come from
    // the textures.
    for (int meat = 1; meat <= 8; ++meat) {
        SCOPED_TRACE(meat);
        enterStage(meat);
        const std::string stem = "view_1_dish_item_4_" + std::to_string(meat);
        EXPECT_EQ(textureOf(stage->piece_plain), stem + "_1.png");
        EXPECT_EQ(textureOf(stage->piece_seasoned), stem + "_2.png");
        EXPECT_FALSE(stage->piece_plain->getBoundingBox().empty()) << "the picture is there";
        EXPECT_FALSE(stage->piece_seasoned->getBoundingBox().empty());
    }
    // Read once after all eight stages, so a picture missing for any of these meats fails here
    // with its log line.
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("missing asset"), std::string::npos) << line;
}

} // namespace
