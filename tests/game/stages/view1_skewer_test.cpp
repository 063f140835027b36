// Building the skewer with real touches: picking a piece, dragging it, landing it on the stick
// slot by slot with the skewer record, dropping it elsewhere, the move lock of the strip, the
// touch gate, two fingers coming down at once, and a drag that the system cancels.
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/screens/SettingPanel.h"
#include "game/stages/LockableScrollView.h"
#include "game/stages/view_1.h"
#include "tests/game/stages/view1_fixture.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// An unchecked downcast: the node must be a Sprite and not null. Callers that look a piece up by
// tag therefore check the pointer first.
std::string textureOf(const engine::Node* node) {
    return static_cast<const engine::Sprite*>(node)->getTextureFileName();
}

TEST_F(View1Test, FiveLandingsFillTheSlotsInOrderAndWriteTheRecord) {
    enterStage();
    // Group, then the plate (of the first page) the piece is taken from. Each slot gets a group
    // and a variant other than the ones the record held before, so every write shows.
    struct Landing {
        int group;
        int plate;
    } landings[] = {{2, 3}, {3, 1}, {1, 2}, {3, 0}, {2, 3}};
    int group = 1;
    for (const Landing& landing : landings) {
        // The button of the group already shown does nothing, so it is tapped only on a change of
        // group. The stage starts with group 1, which is why the variable does too.
        if (landing.group != group) chooseGroup(landing.group);
        group = landing.group;
        landFrom(landing.plate);
    }
    EXPECT_EQ(stage->stick_count, 5);
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        const Landing& landing = landings[slot - 1];
        // The record is indexed by slot, from 1, and holds the plate number plus 1. The first
        // landing {2, 3} gives main[1] = 2, sub[1] = 4 and the picture "Stick_item_2_4_1.png".
        EXPECT_EQ(stick_item_main[slot], landing.group);
        EXPECT_EQ(stick_item_sub[slot], landing.plate + 1);
        // Tags follow the number of the pick and not the slot. The two agree here because each
        // pick ends on the stick.
        engine::Node* piece = stage->getChildByTag(1000 + slot);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getPosition(), stage->slot_pos[slot]);
        EXPECT_EQ(textureOf(piece), "Stick_item_" + std::to_string(landing.group) + "_" +
                                        std::to_string(landing.plate + 1) + "_1.png");
        EXPECT_FLOAT_EQ(piece->getScale(), designScale());
    }
    // Entries outside slots 1 to 5 must keep their zeros, which catches a write that is off by one
    // at either end.
    for (int untouched : {0, 6, 7}) {
        EXPECT_EQ(stick_item_main[untouched], 0);
        EXPECT_EQ(stick_item_sub[untouched], 0);
    }
    EXPECT_TRUE(stage->next_btn->isVisible());
}

TEST_F(View1Test, LandedPieceSlidesInFromTheStickEndAndOpensTheGateAfterHalfASecond) {
    enterStage();
    const engine::Vec2 from = plateAt(1);
    touchDown(from.x, from.y);
    step();
    // The piece lands on the move itself, while the finger is still down. The sound, the count and
    // the drag state change at once, and the slide to the slot follows as a mere animation.
    touchMove(stickAt().x, stickAt().y);
    EXPECT_EQ(effects(), (Strings{"choose.mp3", "stickfood.mp3"}));
    engine::Node* piece = stage->getChildByTag(1001);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(stage->stick_count, 1);
    EXPECT_EQ(stage->drag_state, 0);
    // Counted from the landing, the piece is at the stick's right end at 0.2 s, the gate is still
    // closed at 0.45 s and open at 0.5 s, and the piece is in its slot by 0.7 s. The gate doesn't
    // wait for the slide to end.
    advance(0.2);
    EXPECT_EQ(piece->getPosition(), engine::Vec2(640, 815)) << "the stick's right end";
    advance(0.25);
    EXPECT_TRUE(stage->touch_locked);
    EXPECT_TRUE(stage->dish_scroll->isMoveLocked());
    advance(0.05);
    EXPECT_FALSE(stage->touch_locked);
    EXPECT_FALSE(stage->dish_scroll->isMoveLocked());
    advance(0.2);
    EXPECT_EQ(piece->getPosition(), engine::Vec2(155, 815)) << "slot 1";
    // The finger goes on moving, but the piece is the stick's now.
    touchMove(300, 500);
    touchUp(300, 500);
    advance(0.5);
    EXPECT_EQ(piece->getPosition(), engine::Vec2(155, 815));
    EXPECT_EQ(stage->getChildByTag(1001), piece);
}

TEST_F(View1Test, PickedPieceFollowsTheFinger) {
    enterStage();
    const engine::Vec2 from = plateAt(2);
    // The pick happens on the touch down, before any move. The piece is a new child of the stage,
    // not the plate's own sprite, so its position is in stage coordinates and equals the finger's.
    touchDown(from.x, from.y);
    engine::Node* piece = stage->getChildByTag(1001);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(textureOf(piece), "Stick_item_1_3_1.png");
    EXPECT_EQ(piece->getPosition(), from);
    EXPECT_EQ(piece->getParent(), stage);
    EXPECT_LT(piece->getLocalZOrder(), stage->setting_panel->getLocalZOrder());
    // The start is kept because a piece let go away from the stick glides back to it.
    EXPECT_EQ(stage->pick_start_pos, from);
    EXPECT_EQ(stage->picked_variant, 3);
    // A drag state of 100 means that a piece is on the finger, and 0 that none is. The gate is
    // closed as long as it lasts.
    EXPECT_EQ(stage->drag_state, 100);
    EXPECT_TRUE(stage->touch_locked);
    for (engine::Vec2 p : {engine::Vec2(200, 300), engine::Vec2(400, 600), engine::Vec2(20, 700)}) {
        touchMove(p.x, p.y);
        step();
        EXPECT_EQ(piece->getPosition(), p);
    }
}

TEST_F(View1Test, LandingTestsTheSquareAtTheFingerAgainstTheStick) {
    // The stick covers x 10 to 630 and y 760 to 850; the square reaches 10 up and right of
    // the finger. The 86-point piece around the finger overlaps the stick in every case.
    struct Case {
        engine::Vec2 finger;
        // Touching edges count as overlap. At y = 749 the square ends at 759 and misses the stick,
        // at 750 it ends at 760 and lands. From above, the finger itself is the lower edge, so 850
        // lands and 851 doesn't. At x = 0 the square just reaches 10, and 631 is one point past
        // the right end.
        bool lands;
    } cases[] = {{{320, 749}, false}, {{320, 750}, true}, {{320, 850}, true},  {{320, 851}, false},
                 {{0, 805}, true},    {{630, 805}, true}, {{631, 805}, false}, {{100, 800}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.finger.x) + ", " + std::to_string(c.finger.y));
        enterStage();
        // Lets the fade of a repeated entry pass, so that the touches reach the new stage.
        advance(1.1);
        const engine::Vec2 from = plateAt(0);
        touchDown(from.x, from.y);
        step();
        touchMove(c.finger.x, c.finger.y);
        EXPECT_EQ(stage->stick_count, c.lands ? 1 : 0);
        // A miss is not a drop: the drag goes on until the finger is lifted, so the same piece
        // could still land on a later move.
        EXPECT_EQ(stage->drag_state, c.lands ? 0 : 100);
        touchUp(c.finger.x, c.finger.y);
    }
}

TEST_F(View1Test, PieceLetGoElsewhereGlidesBackAndGoes) {
    enterStage();
    // Copies of the whole record, taken before the drag, because a dropped piece must leave no
    // trace in any entry.
    const std::vector<int> mainBefore(std::begin(stick_item_main), std::end(stick_item_main));
    const std::vector<int> subBefore(std::begin(stick_item_sub), std::end(stick_item_sub));
    const engine::Vec2 from = plateAt(3);
    touchDown(from.x, from.y);
    step();
    touchMove(320, 650);
    step();
    touchUp(320, 650);
    engine::Node* piece = stage->getChildByTag(1001);
    ASSERT_NE(piece, nullptr);
    // The number is given back on release, while the old piece still carries tag 1001 on its way
    // home. No clash follows, because the glide takes 0.3 s and the gate stays closed for 0.5 s.
    EXPECT_EQ(stage->pick_count, 0) << "the next pick takes the same tag";
    EXPECT_EQ(stage->drag_state, 0);
    advance(0.15);
    const engine::Vec2 half = piece->getPosition();
    // Half of the 0.3 s glide has passed and the speed is constant, so the piece is midway between
    // the release point and its plate.
    EXPECT_NEAR(half.x, (320 + from.x) / 2, 1);
    EXPECT_NEAR(half.y, (650 + from.y) / 2, 1);
    // The stage drops its reference when the glide ends, which could destroy the piece. The extra
    // one keeps the pointer valid for the two checks on it and is given back right after them.
    piece->retain();
    advance(0.15);
    EXPECT_EQ(piece->getPosition(), from);
    EXPECT_EQ(piece->getParent(), nullptr);
    EXPECT_EQ(stage->getChildByTag(1001), nullptr);
    piece->release();
    EXPECT_EQ(stage->stick_count, 0);
    EXPECT_EQ(std::vector<int>(std::begin(stick_item_main), std::end(stick_item_main)), mainBefore);
    EXPECT_EQ(std::vector<int>(std::begin(stick_item_sub), std::end(stick_item_sub)), subBefore);
    EXPECT_EQ(effects(), (Strings{"choose.mp3"}));
    EXPECT_TRUE(stage->touch_locked);
    // 0.15 + 0.15 + 0.2 makes the 0.5 s after which the gate opens again.
    advance(0.2);
    EXPECT_FALSE(stage->touch_locked) << "0.5 s after the release";
    landFrom(3);
    EXPECT_NE(stage->getChildByTag(1001), nullptr);
    EXPECT_EQ(stage->stick_count, 1);
}

TEST_F(View1Test, SixthPickIsImpossibleAndSilent) {
    enterStage();
    fillStick();
    trace.clear();
    // Compared at the end, this shows that no piece was created, not even one that would have been
    // removed from the count later.
    const size_t children = stage->getChildrenCount();
    for (int k = 0; k < 4; ++k) {
        const engine::Vec2 from = plateAt(k);
        touchDown(from.x, from.y);
        step();
        touchMove(stickAt().x, stickAt().y);
        touchUp(stickAt().x, stickAt().y);
        // Longer than the 0.5 s for which a landing or a drop closes the gate. Each attempt thus
        // meets an open gate, and the full stick alone is what refuses it.
        advance(0.6);
    }
    EXPECT_EQ(effects(), Strings{});
    EXPECT_EQ(stage->getChildrenCount(), children);
    EXPECT_EQ(stage->stick_count, 5);
    EXPECT_EQ(stage->pick_count, 5);
    EXPECT_FALSE(stage->touch_locked);
}

TEST_F(View1Test, StripStaysWhileAPieceIsDraggedAndScrollsAfterTheGateOpens) {
    enterStage();
    const engine::Vec2 from = plateAt(3);
    // The finger stays down after the drag. The piece has moved 400 points left, and the strip
    // beneath it, which would scroll on the same movement, has stayed at 0.
    drag(from, {from.x - 400, from.y}, 0.3);
    EXPECT_TRUE(stage->dish_scroll->isMoveLocked());
    EXPECT_EQ(stage->dish_scroll->getContentOffset(), engine::Vec2(0, 0));
    EXPECT_EQ(stage->getChildByTag(1001)->getPosition(), engine::Vec2(from.x - 400, from.y));
    touchUp(from.x - 400, from.y);
    advance(0.3);
    EXPECT_EQ(stage->dish_scroll->getContentOffset(), engine::Vec2(0, 0)) << "no glide either";
    // Completes the 0.5 s since the release. The swipe that follows shows that the lock is lifted
    // along with the gate.
    advance(0.2);
    swipeStrip(-580);
    EXPECT_EQ(stage->dish_scroll->getContentOffset(), engine::Vec2(-640, 0));
}

TEST_F(View1Test, NothingElseReactsWhileAPieceIsDragged) {
    enterStage();
    const engine::Vec2 from = plateAt(0);
    touchDown(from.x, from.y);
    step();
    trace.clear();
    // Second and third fingers on another plate and on a group button; all stay down.
    int id = 1;
    for (engine::Vec2 p : {plateAt(1), groupButtonAt(2)}) {
        // Each extra finger has its own id, so these are new touches and not a continuation of the
        // first. The last move of the test uses the default id again and still lands the piece.
        touchDown(p.x, p.y, id++);
        step();
    }
    EXPECT_EQ(effects(), Strings{});
    EXPECT_EQ(stage->selected_group, 1);
    EXPECT_EQ(stage->pick_count, 1);
    EXPECT_EQ(stage->drag_state, 100);
    touchMove(stickAt().x, stickAt().y);
    EXPECT_EQ(stage->stick_count, 1);
}

TEST_F(View1Test, OfTwoFingersDownAtOnceTheFirstInTheListCounts) {
    struct Case {
        const char* name;
        bool plateFirst;
        const char* effect;
        int group;
    } cases[] = {{"plate first", true, "choose.mp3", 1},
                 {"button first", false, "button_general.mp3", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterStage();
        advance(1.1);
        trace.clear();
        const engine::Vec2 plate = plateAt(0), button = groupButtonAt(2);
        twoFingerTap(c.plateFirst ? plate : button, c.plateFirst ? button : plate);
        // Exactly one effect is expected, so the second finger must be ignored altogether and not
        // merely handled later. The group tells which of the two was taken.
        EXPECT_EQ(effects(), Strings{c.effect});
        EXPECT_EQ(stage->selected_group, c.group);
    }
}

TEST_F(View1Test, TouchWhileTheGateIsClosedChangesNothing) {
    enterStage();
    landFrom(0);
    const engine::Vec2 from = plateAt(1);
    // This landing is done by hand because landFrom would wait until the gate is open again. The
    // loop takes only a few frames, so both of its touches fall within the closed time.
    touchDown(from.x, from.y);
    step();
    touchMove(stickAt().x, stickAt().y);
    touchUp(stickAt().x, stickAt().y);
    trace.clear();
    // Within the 0.5 s after the landing.
    for (engine::Vec2 p : {plateAt(2), groupButtonAt(3)}) {
        touchDown(p.x, p.y);
        step();
        touchMove(stickAt().x, stickAt().y);
        touchUp(stickAt().x, stickAt().y);
        step();
    }
    EXPECT_EQ(effects(), Strings{});
    EXPECT_EQ(stage->stick_count, 2);
    // Two picks, the one by landFrom and the one by hand. A third would mean that a touch got
    // through the closed gate.
    EXPECT_EQ(stage->pick_count, 2);
    EXPECT_EQ(stage->selected_group, 1);
}

TEST_F(View1Test, DragCancelledByTheSystemRecoversOnTheNextTouch) {
    struct Case {
        const char* name;
        engine::Vec2 releaseAt;
        int stickCount;
    } cases[] = {{"then lands", stickAt(), 1}, {"then drops", {320, 650}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterStage();
        advance(1.1);
        const engine::Vec2 from = plateAt(2);
        touchDown(from.x, from.y);
        step();
        touchMove(300, 600);
        touchCancel(300, 600);
        step();
        // A cancel is not treated as a release: the piece stays where it was, the drag remains
        // active and the gate closed. Without the recovery below, the stage would stay stuck in
        // this state.
        EXPECT_EQ(stage->drag_state, 100);
        EXPECT_TRUE(stage->touch_locked);
        trace.clear();
        // The next finger starts nothing of its own but carries the piece on.
        const engine::Vec2 again = plateAt(1);
        touchDown(again.x, again.y);
        step();
        EXPECT_EQ(effects(), Strings{});
        touchMove(400, 650);
        EXPECT_EQ(stage->getChildByTag(1001)->getPosition(), engine::Vec2(400, 650));
        // On the stick the piece lands during this move, and the lifting that follows changes
        // nothing. At (320, 650) the square reaches only up to 660, well below the stick at 760,
        // so the lifting drops it.
        touchMove(c.releaseAt.x, c.releaseAt.y);
        touchUp(c.releaseAt.x, c.releaseAt.y);
        waitForTouch();
        EXPECT_EQ(stage->stick_count, c.stickCount);
        EXPECT_EQ(stage->drag_state, 0);
        EXPECT_FALSE(stage->touch_locked);
        EXPECT_FALSE(stage->dish_scroll->isMoveLocked());
    }
}

TEST_F(View1Test, PiecesOfTheSecondPageCarryTheirOwnPlateNumber) {
    enterStage();
    swipeStrip(-580);
    chooseGroup(2);
    EXPECT_EQ(stage->dish_scroll->getContentOffset(), engine::Vec2(0, 0)) << "back to page one";
    // Choosing a group went back to page one, so plates 5 and 6 must be brought into view again.
    // Landing doesn't move the strip, so one swipe serves both pieces.
    swipeStrip(-580);
    landFrom(5);
    landFrom(6);
    EXPECT_EQ(stick_item_main[1], 2);
    // The plate number runs on across the pages: plates 5 and 6 are recorded as 6 and 7, not as 2
    // and 3 of their page.
    EXPECT_EQ(stick_item_sub[1], 6);
    EXPECT_EQ(stick_item_sub[2], 7);
}

TEST_F(View1Test, EveryMoveWritesTheDebugLine) {
    enterStage();
    touchDown(320, 700);
    // Coordinates are rounded, not cut off: 568.6 is written as 569 and 320.4 as 320. Numbers are
    // padded to three places, hence the blank in "x= 33". The first move drags nothing and the
    // second drags a piece, and both are written.
    touchMove(320.4f, 568.6f);
    const engine::Vec2 from = plateAt(0);
    touchUp(320, 568);
    touchDown(from.x, from.y);
    touchMove(33, 444);
    EXPECT_EQ(logLines(), (Strings{"x=320,y=569", "x= 33,y=444"}));
}

} // namespace
