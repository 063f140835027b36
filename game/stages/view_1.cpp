// view_1: the skewer stage's scene, its group switch, touch gate and the way out, and the
// touches that pick, drag and land pieces, choose the meat and press the buttons.
#include "game/stages/view_1.h"

#include "engine/actions/Actions.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/base/PictureName.h"
#include "game/base/PlayStates.h"
#include "game/base/SceneChange.h"
#include "game/base/ScreenPictures.h"
#include "game/base/SoundEffect.h"
#include "game/bridge/CommanBridge.h"
#include "game/kit/BoxTest.h"
#include "game/kit/ButtonEffects.h"
#include "game/kit/DragAndDrop.h"
#include "game/kit/NextButton.h"
#include "game/kit/Placement.h"
#include "game/kit/Sounds.h"
#include "game/stages/LockableScrollView.h"
#include "game/stages/StageSettingPanel.h"
#include "game/stages/view_1_1.h"

namespace {

// Runs a stage where pieces are dragged from scrolling plates onto a stick and a meat is then
// chosen. init builds the scene and selects group 1; touches then carry play_state from threading
// through a full skewer and the choice of meat to leaving. A pick, a move and a lift form one
// drag, tied together by drag_state and the tag made from pick_count. Accepted touches close the
// gate with touch_Off, and a scheduled touch_On reopens it and the strip's scrolling, except on
// the way out.
constexpr int kPlateCount = 8;
constexpr int kMeatGroup = 4;
constexpr int kSlotCount = 5;
// The dragged piece's tag is this plus pick_count.
constexpr int kPieceTag = 1000;
constexpr int kDragging = 100;
// next_btn's tag after its first press.
constexpr int kNextPressed = 10;
constexpr int kInterstitialEntries = 3;

// Entry 0 is a filler, so the index is the slot number, 1 to 5, matching stick_count. Neighbouring
// slots lie 90 apart.
constexpr float kSlotX[kSlotCount + 1] = {0, 155, 245, 335, 425, 515};
constexpr float kSlotY = 815;
// The stick's right end, where landed pieces slide in from.
constexpr float kStickEndX = 640;

constexpr float kPageWidth = 640;
constexpr float kPlateDx[2] = {-490, -145};
constexpr float kPlateDy[2] = {305, 120};
constexpr engine::Vec2 kDishItemAt = {138, 103};
// Group buttons drop by this much, unscaled, after the first press of next.
constexpr float kGroupButtonDrop = 300;

constexpr float kJumpTime = 0.5f;
constexpr float kJumpHeight = 50;
constexpr float kSlideToEnd = 0.2f;
constexpr float kSlideToSlot = 0.5f;
constexpr float kStripHidden = 0.5f;
constexpr float kItemsSwitch = 0.4f;
constexpr float kGroupDropStep = 0.2f;
constexpr float kGroupDropTime = 0.3f;

constexpr float kAfterLanding = 0.5f;
constexpr float kAfterDrop = 0.5f;
constexpr float kAfterMeat = 1.0f;
constexpr float kAfterButton = 0.8f;

std::string dishItemName(int group, int plateIndex) {
    // Plate indexes start at 0 and file numbers at 1: group 2 on plate 0 gives
    // view_1_dish_item_2_1.png, while the meat group adds a suffix, as in
    // view_1_dish_item_4_1_1.png.
    if (group == kMeatGroup) return pictureName("view_1_dish_item_4_%d_1.png", plateIndex + 1);
    return pictureName("view_1_dish_item_%d_%d.png", group, plateIndex + 1);
}

engine::Vec2 firstPage(const LockableScrollView* scroll) {
    // Needs the container size set first. addDishScroll gives view and container the same height,
    // so the offset comes to (0, 0).
    return {0, scroll->getViewSize().height - scroll->getContainerSize().height};
}

} // namespace

bool view_1::init() {
    if (!engine::Layer::init()) return false;
    touch_listener = registerTouches(this);
    play_state = play::kThreading;
    countEntry();
    // The order matters: the strip goes inside dish_panel, the pieces go on the strip's plates,
    // and selectGroup works on the group buttons.
    addBackdrop();
    addDishScroll();
    addGroupButtons();
    addDishItems();
    setting_panel = addSettingPanel(this);
    selectGroup(1);
    placeSlots();
    // The seasoning stage's pictures decode while the skewer is built.
    preloadScreen("view_1_1");
    return true;
}

// Every third entry asks the bridge for an interstitial.
void view_1::countEntry() {
    if (++adCounter != kInterstitialEntries) return;
    CommanBridge::getInstance()->showFullAd();
    adCounter = 0;
}

void view_1::addBackdrop() {
    bg_sprite = addPicture(this, "view_1_bg.png", 320, 568);
    dish_panel = addPicture(this, "dish_penal.png", 320, 318);
    stick_sprite = addPicture(this, "view_1_stick.png", 320, 805);
    next_btn = addNextButton(this);
}

// Two pages of two rows of two plates, inside the dish panel.
void view_1::addDishScroll() {
    const engine::Size panel = dish_panel->getContentSize();
    dish_scroll = LockableScrollView::create(panel);
    dish_panel->addChild(dish_scroll);
    for (int k = 0; k < kPlateCount; ++k) {
        const int page = k / 4;
        const int column = k % 2;
        const int row = (k % 4) / 2;
        // The x offsets are negative because they count back from the page's right edge. For k =
        // 6, page is 1, column 0 and row 1, giving x = 1280 + designX(-490) and y = designY(120).
        const engine::Vec2 at = {kPageWidth * float(page + 1) + designX(kPlateDx[column]),
                                 designY(kPlateDy[row])};
        plate[k] = engine::Sprite::create("view_plate.png");
        plate[k]->setPosition(at);
        // The scroll view's own addChild, which puts the plate into the scrolling container.
        dish_scroll->addChild(plate[k]);
    }
    dish_scroll->setContainerSize({2 * kPageWidth, panel.height});
    dish_scroll->setDirection(engine::ScrollView::Direction::Horizontal);
    dish_scroll->setPosition(0, 0);
    dish_scroll->setContentOffset(firstPage(dish_scroll), false);
    // Shown from the next frame on.
    dish_scroll->setScale(0);
    dish_scroll->runAction(engine::ScaleTo::create(0, designScale()));
}

void view_1::addGroupButtons() {
    for (int j = 1; j <= 3; ++j) {
        group_btn[j] =
            addPicture(this, pictureName("view_%d_btn.png", j), 120 + 200 * float(j - 1), 50);
    }
}

// Every group's piece lies on every plate; only the selected group's are not at scale 0.
void view_1::addDishItems() {
    for (int g = 1; g <= kMeatGroup; ++g)
        for (int k = 0; k < kPlateCount; ++k) {
            dish_item[g][k] = addLocalPicture(plate[k], dishItemName(g, k), kDishItemAt);
            dish_item[g][k]->setScale(0);
        }
    for (int k = 0; k < kPlateCount; ++k)
        dish_item[1][k]->setScale(1.0f);
}

void view_1::placeSlots() {
    for (int slot = 1; slot <= kSlotCount; ++slot)
        slot_pos[slot] = designPoint(kSlotX[slot], kSlotY);
}

void view_1::item_Change() {
    dish_scroll->setContentOffset(firstPage(dish_scroll), false);
    dish_scroll->setScale(0);
    dish_scroll->runAction(engine::Sequence::create(engine::ScaleTo::create(0, 0),
                                                    engine::DelayTime::create(kStripHidden),
                                                    engine::ScaleTo::create(0, designScale())));
    // The pieces change at 0.4 s, while the strip is still at scale 0; it returns at 0.5 s, so the
    // swap is not seen.
    for (int g = 1; g <= kMeatGroup; ++g) {
        const float scale = g == selected_group ? 1.0f : 0.0f;
        for (int k = 0; k < kPlateCount; ++k)
            dish_item[g][k]->runAction(engine::Sequence::create(
                engine::DelayTime::create(kItemsSwitch), engine::ScaleTo::create(0, scale)));
    }
}

engine::PlayState view_1::playState() const {
    return {play_state, !touch_locked};
}

// Undoes both locks; touch_Off closes only the gate, and pickPiece adds the scroll lock itself.
void view_1::touch_On() {
    touch_locked = false;
    dish_scroll->move_bool_value(false);
}

void view_1::touch_Off() {
    touch_locked = true;
}

void view_1::next_View() {
    changeScreen("view_1_1", [] { return view_1_1::createScene(); });
}

// Touches ---------------------------------------------------------------------------------

void view_1::onTouchesBegan(const TouchList& touches, engine::Event*) {
    const auto point = firstTouchPoint(touches, this);
    if (!point) return;
    if (onPanel(*point))
        touchPlates(*point);
    else
        touchNextButton(*point);
    // Runs for every touch with a point. If a piece, a meat or the next button has just taken the
    // touch, the gate is closed and no group can change.
    touchGroupButtons(*point);
}

bool view_1::onPanel(engine::Vec2 point) const {
    const engine::Vec2 inPanel = dish_panel->convertToNodeSpace(convertToWorldSpace(point));
    return engine::Rect(dish_scroll->getPosition(), dish_scroll->getViewSize())
        .containsPoint(inPanel);
}

void view_1::touchPlates(engine::Vec2 point) {
    const engine::Vec2 world = convertToWorldSpace(point);
    for (int k = 0; k < kPlateCount; ++k) {
        const engine::Vec2 onPlate = plate[k]->convertToNodeSpace(world);
        // Once the stick is full pickPiece refuses, so in the meat step, where both tests name the
        // same sprite, the touch falls through to chooseMeat.
        if (boxContains(dish_item[selected_group][k], onPlate) && pickPiece(k, point)) return;
        if (boxContains(dish_item[kMeatGroup][k], onPlate) && chooseMeat(k)) return;
    }
}

bool view_1::pickPiece(int plateIndex, engine::Vec2 point) {
    if (touch_locked || stick_count == kSlotCount) return false;
    dish_scroll->move_bool_value(true);
    touch_Off();
    ++pick_count;
    picked_variant = plateIndex + 1;
    playSoundEffect(Sound::kChoose);
    // A new sprite on this layer follows the finger; the plate keeps its own piece, so the same
    // one can be picked again.
    engine::Sprite* piece = addLocalPicture(
        this, pictureName("Stick_item_%d_%d_1.png", selected_group, picked_variant), point);
    setUniformScale(piece);
    // draggedPiece finds the piece by this tag, so pick_count must not change during the drag.
    // With pick_count at 1 the tag is 1001.
    piece->setTag(kPieceTag + pick_count);
    pick_start_pos = point;
    drag_state = kDragging;
    return true;
}

bool view_1::chooseMeat(int plateIndex) {
    if (touch_locked) return false;
    touch_Off();
    playSoundEffect(Sound::kChoose);
    engine::Sprite* meat = dish_item[kMeatGroup][plateIndex];
    meat->runAction(engine::Spawn::create(
        engine::JumpTo::create(kJumpTime, meat->getPosition(), kJumpHeight, 1), jelly()));
    // The gate reopens after 1.0 s, so another meat can be chosen; Meet_int keeps the latest, from
    // 1 to 8.
    SCHEDULE_ONCE(touch_On, kAfterMeat);
    Meet_int = plateIndex + 1;
    next_btn->setVisible(true);
    play_state = play::kMeatChosen;
    return true;
}

void view_1::touchNextButton(engine::Vec2 point) {
    if (!nextButtonHit(next_btn, point) || touch_locked) return;
    playSoundEffect(Sound::kTap);
    pressNextButton(next_btn);
    touch_Off();
    // Tag 0 means the first press, which opens the meat step; the tag is set to 10 there, so the
    // next press leaves. Leaving schedules no touch_On, so the gate stays closed.
    if (next_btn->getTag() != 0) {
        dish_scroll->setContentOffset(firstPage(dish_scroll), false);
        dish_scroll->setScale(0);
        scheduleNextView(this);
        play_state = play::kLeaving;
        return;
    }
    play_state = play::kChoosingMeat;
    selected_group = kMeatGroup;
    item_Change();
    next_btn->setTag(kNextPressed);
    SCHEDULE_ONCE(touch_On, kAfterButton);
    for (int j = 1; j <= 3; ++j) {
        const engine::Vec2 at = group_btn[j]->getPosition();
        group_btn[j]->runAction(engine::Sequence::create(
            engine::DelayTime::create(kGroupDropStep * float(j)),
            engine::MoveTo::create(kGroupDropTime, {at.x, at.y - kGroupButtonDrop})));
    }
}

// The selected button always pulses, so only the other two can be chosen.
void view_1::touchGroupButtons(engine::Vec2 point) {
    for (int j = 1; j <= 3; ++j) {
        if (!boxContains(group_btn[j], point) || group_btn[j]->getNumberOfRunningActions() != 0 ||
            touch_locked)
            continue;
        touch_Off();
        playSoundEffect("button_general.mp3");
        SCHEDULE_ONCE(touch_On, kAfterButton);
        selectGroup(j);
        item_Change();
        return;
    }
}

// Pulses the group's button and stills the others.
void view_1::selectGroup(int group) {
    // All three are stilled first, the chosen one included, so exactly one pulses;
    // touchGroupButtons relies on that to skip the current group.
    for (int m = 1; m <= 3; ++m)
        stillButton(group_btn[m]);
    group_btn[group]->runAction(pulse());
    selected_group = group;
}

engine::Node* view_1::draggedPiece() const {
    // After landing or release drag_state is 0, so landed pieces, which keep their tags, no longer
    // follow the finger.
    if (drag_state != kDragging) return nullptr;
    return getChildByTag(kPieceTag + pick_count);
}

void view_1::onTouchesMoved(const TouchList& touches, engine::Event*) {
    const auto point = firstTouchPoint(touches, this);
    if (!point) return;
    if (engine::Node* piece = draggedPiece()) {
        followFinger(piece, *point);
        // The finger's point is tested while moving: reaching the stick lands the piece without a
        // lift, and the rest of the gesture finds no dragged piece.
        if (landsOn(*point, stick_sprite)) landPiece(piece);
    }
    logTouchMove(*point);
}

void view_1::landPiece(engine::Node* piece) {
    // Raised first, since slots and records count from 1: the first piece goes to slot_pos[1], at
    // design x 155.
    ++stick_count;
    drag_state = 0;
    playSoundEffect("stickfood.mp3");
    piece->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideToEnd, designPoint(kStickEndX, kSlotY)),
        engine::MoveTo::create(kSlideToSlot, slot_pos[stick_count])));
    // The slide takes 0.2 + 0.5 = 0.7 s but the gate opens after 0.5 s, so the next pick may begin
    // while this piece still moves.
    SCHEDULE_ONCE(touch_On, kAfterLanding);
    stick_item_main[stick_count] = selected_group;
    stick_item_sub[stick_count] = picked_variant;
    if (stick_count != kSlotCount) return;
    next_btn->setVisible(true);
    play_state = play::kSkewerBuilt;
}

// A piece let go before it reached the stick glides back and goes.
void view_1::onTouchesEnded(const TouchList&, engine::Event*) {
    engine::Node* piece = draggedPiece();
    if (!piece) return;
    piece->runAction(
        engine::Sequence::create(glideBack(pick_start_pos), engine::RemoveSelf::create()));
    // Gives the number back only after draggedPiece has used it for the lookup. stick_count is
    // untouched, so the slot stays free for the next piece.
    --pick_count;
    SCHEDULE_ONCE(touch_On, kAfterDrop);
    drag_state = 0;
}
