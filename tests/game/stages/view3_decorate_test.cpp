// Decorating with real touches: a category icon drops its choices down, a choice puts its
// decoration on the plate and takes over the pulse, the next button comes with the fourth
// category, close folds the panel, switching categories folds, swaps and unfolds, and the
// touch gate drops a second tap within 0.8 s.
#include "engine/actions/Actions.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Sprite.h"
#include "game/base/PlayStates.h"
#include "game/stages/view_3.h"
#include "tests/game/stages/view3_fixture.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using Strings = std::vector<std::string>;

bool pulsing(const engine::Node* node) {
    return node->getNumberOfRunningActions() == 1;
}

bool still(const engine::Node* node) {
    return node->getNumberOfRunningActions() == 0 && node->getScale() == 1.0f;
}

TEST_F(View3Test, AnIconOpensItsCategoryAndPulses) {
    enterStage();
    openCategory(3);
    EXPECT_EQ(stage->selected_category, 3);
    EXPECT_FLOAT_EQ(stage->sub_panel->getScaleY(), 1.0f);
    for (int c = 1; c <= 4; ++c)
        for (int j = 1; j <= 8; ++j)
            EXPECT_EQ(stage->choices[c][j]->getScale(), c == 3 ? 1.0f : 0.0f) << c << "/" << j;
    EXPECT_TRUE(pulsing(stage->main_icons[3]));
    for (int c : {1, 2, 4})
        EXPECT_TRUE(still(stage->main_icons[c])) << c;
    EXPECT_TRUE(stage->touch_listener->isEnabled());
}

TEST_F(View3Test, ASecondChoiceReplacesTheDecorationAndTakesThePulse) {
    enterStage();
    openCategory(2);
    pick(5);
    EXPECT_TRUE(stage->decorations[2]->isVisible());
    EXPECT_EQ(stage->decorations[2]->getTextureFileName(), "v_3_main_item_2_5.png");
    EXPECT_TRUE(pulsing(stage->choices[2][5]));
    pick(7);
    EXPECT_EQ(stage->decorations[2]->getTextureFileName(), "v_3_main_item_2_7.png");
    EXPECT_EQ(stage->decorations[2]->getPosition(), engine::Vec2(442, 456));
    for (int c : {1, 3, 4})
        EXPECT_FALSE(stage->decorations[c]->isVisible()) << "one decoration per category";
    EXPECT_TRUE(pulsing(stage->choices[2][7]));
    for (int j = 1; j <= 8; ++j)
        if (j != 7) {
            EXPECT_TRUE(still(stage->choices[2][j])) << j;
        }
    // Picked again, it pulses once, not twice over.
    pick(7);
    EXPECT_TRUE(pulsing(stage->choices[2][7]));
}

TEST_F(View3Test, NextComesWithTheFourthCategoryAndStays) {
    enterStage();
    for (int c = 1; c <= 4; ++c) {
        openCategory(c);
        pick(c);
        // Picking again in the same category changes nothing about next.
        pick(8);
        SCOPED_TRACE(c);
        EXPECT_EQ(stage->next_btn->isVisible(), c == 4);
    }
    openCategory(1);
    pick(2);
    EXPECT_TRUE(stage->next_btn->isVisible());
}

TEST_F(View3Test, CloseFoldsThePanelAfterAPause) {
    enterStage();
    openCategory(1);
    pick(4);
    trace.clear();
    tap(closeAt().x, closeAt().y);
    EXPECT_EQ(stage->selected_category, 0);
    EXPECT_FALSE(stage->touch_listener->isEnabled());
    EXPECT_TRUE(still(stage->main_icons[1]));
    EXPECT_TRUE(effects().empty()) << "close is silent";
    advance(0.45);
    EXPECT_FLOAT_EQ(stage->sub_panel->getScaleY(), 1.0f) << "waits 0.5 s";
    advance(0.6);
    EXPECT_EQ(stage->sub_panel->getScaleY(), 0.0f);
    EXPECT_TRUE(stage->touch_listener->isEnabled());
    // With no category open, the place of a choice is nothing.
    const engine::Vec2 at = {127, 799};
    tap(at.x, at.y);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(stage->decorations[1]->getTextureFileName(), "v_3_main_item_1_4.png");
}

// Close does not cut an unfolding short: the panel opens fully, then folds after its pause.
TEST_F(View3Test, CloseWhileThePanelUnfoldsLetsItOpenFullyFirst) {
    enterStage();
    tap(iconAt(1).x, iconAt(1).y);
    const auto unfolding = [this] {
        const float y = stage->sub_panel->getScaleY();
        return y > 0.3f && y < 0.8f && stage->touch_listener->isEnabled();
    };
    for (int frame = 0; frame < 240 && !unfolding(); ++frame)
        step();
    ASSERT_TRUE(unfolding()) << "the panel never unfolded with the gate open";
    tap(closeAt().x, closeAt().y);
    ASSERT_EQ(stage->selected_category, 0) << "close was not hit";
    float widest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        widest = std::max(widest, stage->sub_panel->getScaleY());
    }
    EXPECT_FLOAT_EQ(widest, 1.0f);
    EXPECT_EQ(stage->sub_panel->getScaleY(), 0.0f);
}

TEST_F(View3Test, SwitchingCategoriesFoldsSwapsAtPointEightAndUnfoldsByOnePointFive) {
    enterStage();
    openCategory(1);
    tap(iconAt(4).x, iconAt(4).y);
    EXPECT_EQ(stage->selected_category, 4);
    struct Moment {
        double at;
        float panelAtMost;
        float panelAtLeast;
        float category1;
        float category4;
    } moments[] = {
        {0.25, 0.9f, 0.1f, 1, 0}, {0.55, 0, 0, 1, 0},       {0.75, 0, 0, 1, 0},
        {0.82, 0, 0, 0, 1},       {1.25, 0.9f, 0.1f, 0, 1}, {1.52, 1, 1, 0, 1},
    };
    double now = 0;
    for (const Moment& m : moments) {
        advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_LE(stage->sub_panel->getScaleY(), m.panelAtMost + 1e-5f);
        EXPECT_GE(stage->sub_panel->getScaleY(), m.panelAtLeast - 1e-5f);
        EXPECT_EQ(stage->choices[1][1]->getScale(), m.category1);
        EXPECT_EQ(stage->choices[4][8]->getScale(), m.category4);
    }
}

// A second icon as soon as the gate opens, while the first is still unfolding: the panel
// folds from where it is, the choices swap while it is flat, and it ends open.
TEST_F(View3Test, AnIconDuringTheUnfoldingStillSwapsWhileFlat) {
    enterStage();
    tap(iconAt(1).x, iconAt(1).y);
    waitForTouch();
    tap(iconAt(2).x, iconAt(2).y);
    float widest = 0;
    for (int frame = 0; frame < 60 && stage->choices[2][1]->getScale() == 0; ++frame) {
        widest = std::max(widest, stage->sub_panel->getScaleY());
        step();
    }
    ASSERT_EQ(stage->choices[2][1]->getScale(), 1.0f);
    EXPECT_EQ(stage->choices[1][1]->getScale(), 0.0f);
    EXPECT_EQ(stage->sub_panel->getScaleY(), 0.0f) << "swapped while flat";
    EXPECT_EQ(widest, 0.0f) << "the first unfolding ended with the second tap";
    waitForPlay(play::kChoosing);
    EXPECT_FLOAT_EQ(stage->sub_panel->getScaleY(), 1.0f);
}

// Between the gate opening (0.8 s) and the unfolding (1.0 s) the panel is flat: a touch where
// a choice is inside the panel's own frame picks nothing.
TEST_F(View3Test, AFlatPanelHoldsNoChoice) {
    enterStage();
    openCategory(1);
    tap(iconAt(2).x, iconAt(2).y);
    waitForTouch();
    ASSERT_EQ(stage->sub_panel->getScaleY(), 0.0f);
    ASSERT_EQ(stage->choices[2][1]->getScale(), 1.0f);
    trace.clear();
    const engine::Vec2 inPanelFrame = stage->choice_grid_pos[1];
    tap(inPanelFrame.x, inPanelFrame.y);
    EXPECT_FALSE(stage->decorations[2]->isVisible());
    EXPECT_TRUE(effects().empty());
}

// Each kind of tap closes the gate for 0.8 s, to the frame: a second tap in that time is not
// delivered.
TEST_F(View3Test, ASecondTapWithinPointEightIsIgnored) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<engine::Vec2()> first;
    } cases[] = {
        {"icon", [] {}, [] { return iconAt(1); }},
        {"choice", [this] { openCategory(1); }, [this] { return choiceAt(3); }},
        {"close", [this] { openCategory(1); }, [this] { return closeAt(); }},
        {"next", [this] { decorateAll(); }, [] { return nextButtonAt(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterStage();
        c.prepare();
        const engine::Vec2 first = c.first();
        tap(first.x, first.y);
        ASSERT_FALSE(stage->touch_listener->isEnabled());
        const int category = stage->selected_category;
        trace.clear();
        advance(0.7);
        // An icon would answer now if the gate were open.
        tap(iconAt(3).x, iconAt(3).y);
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(stage->selected_category, category);
        // 47 frames since the first tap, then 50.
        advance(0.05);
        EXPECT_FALSE(stage->touch_listener->isEnabled());
        advance(0.05);
        EXPECT_TRUE(stage->touch_listener->isEnabled());
    }
}

} // namespace
