// view_3: the serving stage. The skewer and the meat lie on a plate, grilled as far as the
// grilling stage took them. Four category icons drop down a panel of eight choices each; a
// choice puts its decoration on the plate with a sparkle and, now and then, spoken praise.
// With all four decorated, next zooms in on the plate and every touch bites a hole out of the
// food; the first bite opens the settings panel, the only way out.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/PlayState.h"
#include "game/base/ScreenFactory.h"
#include "game/base/ScreenTouch.h"

#include <optional>
#include <string>

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class ParticleSystem;
class RenderTexture;
class Sprite;
} // namespace engine

class SettingPanel;

class view_3 : public engine::Layer, public ScreenFactory<view_3>, public engine::PlaySource {
  public:
    using ScreenFactory<view_3>::create;

    // The eating state, kept in the tag of `bite_brush`.
    static constexpr int kDecorating = 1;
    static constexpr int kReadyToEat = 2;
    static constexpr int kEating = 3;

    bool init() override;
    std::string typeName() const override { return "view_3"; }
    // What the stage waits for, and its touch gate.
    engine::PlayState playState() const override;

    void onTouchesBegan(const TouchList& touches, engine::Event* event);
    void onTouchesMoved(const TouchList& touches, engine::Event* event);
    void onTouchesEnded(const TouchList& touches, engine::Event* event);

    // The touch gate: the listener itself is switched on and off.
    void touch_On();
    void touch_Off();
    // Folds the sub panel, swaps in the choices of `selected_category` and unfolds it.
    void scale_view();
    // A choice was picked: sparkle, the next button once all four are decorated, praise.
    void rendum_Sound();
    void sound_true();
    // Draws the food into `bite_canvas` and hides its sprites, so bites can erase it.
    void item_Reset();

    SettingPanel* setting_panel = nullptr;
    // Slot places inside the stick picture, slots 1 to 5.
    engine::Vec2 slot_pos[8] = {};
    // Places of choices 1 to 8 inside the sub panel.
    engine::Vec2 choice_grid_pos[10] = {};
    engine::EventListenerTouchAllAtOnce* touch_listener = nullptr;
    engine::Sprite* bg_sprite = nullptr;
    engine::Sprite* food_stick = nullptr;
    // The grilled picture of slots 1 to 5, over the raw one.
    engine::Sprite* cooked_items[8] = {};
    // 1 the raw meat, 2 the grilled picture over it.
    engine::Sprite* meat[3] = {};
    engine::Sprite* plate = nullptr;
    // Categories 1 to 4: the chosen decoration, hidden until chosen.
    engine::Sprite* decorations[6] = {};
    engine::Sprite* main_panel = nullptr;
    // Hangs from its top edge; opened and closed by its vertical scale.
    engine::Sprite* sub_panel = nullptr;
    engine::Sprite* close_btn = nullptr;
    engine::Sprite* eat_prompt = nullptr;
    // Categories 1 to 4.
    engine::Sprite* main_icons[6] = {};
    // [category 1 to 4][choice 1 to 8], children of the sub panel.
    engine::Sprite* choices[6][10] = {};
    // The fixed plate pictures at places 1 to 4.
    engine::Sprite* plate_items[5] = {};
    engine::Sprite* plate_overlay = nullptr;
    engine::Sprite* next_btn = nullptr;
    // What is left on the plate once the food is eaten.
    engine::Sprite* bare_stick = nullptr;
    engine::Sprite* raw_items[8] = {};
    // The open category, 1 to 4; 0 when none is.
    int selected_category = 0;
    // A praise voice played less than 5 s ago.
    bool voice_busy = false;
    // Everything but the settings panel and the next button; it zooms for eating.
    engine::Layer* content_layer = nullptr;
    engine::ParticleSystem* sparkle_fx = nullptr;
    engine::RenderTexture* bite_canvas = nullptr;
    // Drawn into the canvas with an erasing blend; its tag is the eating state.
    engine::Sprite* bite_brush = nullptr;

  private:
    void addPlate();
    void addSkewer();
    void addMeat();
    void addPlateDressing();
    void addPanels();
    void addCategories();
    void addEating();

    void bite(engine::Vec2 r);
    bool touchClose(std::optional<engine::Vec2> q);
    bool touchNext(engine::Vec2 p);
    void touchChoices(std::optional<engine::Vec2> q);
    void pickChoice(int choice);
    void touchIcons(engine::Vec2 p);
    // The touch in the sub panel's space; none while the panel is closed flat.
    std::optional<engine::Vec2> panelPoint(const TouchList& touches) const;
    const char* playName() const;
};
