// view_1: the skewer stage. Pieces of food are dragged from eight plates on a scrolling strip
// onto a stick; three group buttons choose what the plates show. With five pieces on the stick
// the next button appears: its first press turns the plates to the big pieces, one of which is
// chosen as the meat, and its second press leaves for the seasoning stage.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/PlayState.h"
#include "game/base/ScreenFactory.h"
#include "game/base/ScreenTouch.h"

#include <string>

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Sprite;
} // namespace engine

class LockableScrollView;
class SettingPanel;

class view_1 : public engine::Layer, public ScreenFactory<view_1>, public engine::PlaySource {
  public:
    using ScreenFactory<view_1>::create;

    bool init() override;
    std::string typeName() const override { return "view_1"; }
    // What the stage waits for, and its touch gate.
    engine::PlayState playState() const override;

    void onTouchesBegan(const TouchList& touches, engine::Event* event);
    void onTouchesMoved(const TouchList& touches, engine::Event* event);
    void onTouchesEnded(const TouchList& touches, engine::Event* event);

    // Shows the pieces of `selected_group` on the plates, from the first page of the strip.
    void item_Change();
    // Opens the touch gate and lets the strip scroll again.
    void touch_On();
    void touch_Off();
    void next_View();

    SettingPanel* setting_panel = nullptr;
    engine::EventListenerTouchAllAtOnce* touch_listener = nullptr;
    engine::Sprite* bg_sprite = nullptr;
    // Index 1 to 3.
    engine::Sprite* group_btn[4] = {};
    engine::Sprite* dish_panel = nullptr;
    engine::Sprite* plate[8] = {};
    // By group (1 to 4) and plate (0 to 7).
    engine::Sprite* dish_item[5][8] = {};
    engine::Sprite* stick_sprite = nullptr;
    // Its tag counts the presses: 0 before the first, 10 after.
    engine::Sprite* next_btn = nullptr;
    LockableScrollView* dish_scroll = nullptr;
    // Where the piece of each stick slot (1 to 5) comes to rest.
    engine::Vec2 slot_pos[8] = {};
    engine::Vec2 pick_start_pos = {};
    int selected_group = 0;
    // Running number of the dragged piece, whose tag is 1000 + pick_count.
    int pick_count = 0;
    // 100 while a piece is being dragged.
    int drag_state = 0;
    // Pieces on the stick, which is also the last slot filled.
    int stick_count = 0;
    // The dragged piece's plate number, 1 to 8.
    int picked_variant = 0;
    bool touch_locked = false;
    // One of the play:: names of the skewer stage.
    const char* play_state = nullptr;

  private:
    void countEntry();
    void addBackdrop();
    void addDishScroll();
    void addGroupButtons();
    void addDishItems();
    void placeSlots();

    void touchPlates(engine::Vec2 point);
    bool pickPiece(int plateIndex, engine::Vec2 point);
    bool chooseMeat(int plateIndex);
    void touchNextButton(engine::Vec2 point);
    void touchGroupButtons(engine::Vec2 point);
    void selectGroup(int group);
    void landPiece(engine::Node* piece);
    engine::Node* draggedPiece() const;
    bool onPanel(engine::Vec2 point) const;
};
