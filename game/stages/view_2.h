// view_2: the grilling stage. The skewer built in the skewer stage lies on a grill beside the
// seasoned meat. Each side is seasoned with two shakers and then cooks on a timer that darkens
// the pieces and the meat and fills a bar; at half-way the skewer can be turned over, and the
// second side, once half-way too, can be served. A side left to the end offers a restart.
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
class ParticleSystem;
class ProgressTimer;
class Sprite;
} // namespace engine

class SettingPanel;

class view_2 : public engine::Layer, public ScreenFactory<view_2>, public engine::PlaySource {
  public:
    using ScreenFactory<view_2>::create;

    bool init() override;
    std::string typeName() const override { return "view_2"; }
    // What the stage waits for, and its touch gate.
    engine::PlayState playState() const override;

    void onTouchesBegan(const TouchList& touches, engine::Event* event);
    void onTouchesMoved(const TouchList& touches, engine::Event* event);
    void onTouchesEnded(const TouchList& touches, engine::Event* event);

    void touch_On();
    void touch_Off();
    // To the serving stage after next, to a fresh grilling stage after restart.
    void next_View();
    // The sprinkle of the shaker that reached the meat; with both used, the side starts cooking.
    void partical_Reset();
    // One cooking tick: the bar one percent on, the next cook state one step darker.
    void process_Chack();
    // The next step of the pointing hand's script.
    void hand_animation();

    SettingPanel* setting_panel = nullptr;
    // Stick-local, unscaled; slots 1 to 5.
    engine::Vec2 slot_pos[8] = {};
    // Entries 1 and 2.
    engine::Vec2 shaker_home_pos[5] = {};
    engine::EventListenerTouchAllAtOnce* touch_listener = nullptr;
    engine::Sprite* bg_sprite = nullptr;
    engine::Sprite* grill_back = nullptr;
    engine::Sprite* grill_middle = nullptr;
    engine::Sprite* grill_front = nullptr;
    // Its opacity is the skewer's phase: 253 not ready, 255 may be turned, 254 may be served.
    engine::Sprite* stick_sprite = nullptr;
    // [slot 1 to 5][cook state 1 to 4], children of the stick.
    engine::Sprite* stick_items[8][8] = {};
    // Cook states 1 to 4.
    engine::Sprite* meat_states[6] = {};
    engine::Sprite* table = nullptr;
    // 1 pepper, 2 red sugar; opacity 255 available, 254 used on this side.
    engine::Sprite* shakers[3] = {};
    engine::Sprite* progress_frame = nullptr;
    engine::Sprite* smiley = nullptr;
    engine::Sprite* hand_hint = nullptr;
    engine::Sprite* circle_hint = nullptr;
    engine::Sprite* next_btn = nullptr;
    engine::Sprite* restart_btn = nullptr;
    bool touch_locked = false;
    // The shaker in hand, 1 or 2; 0 for none.
    int selected_shaker = 0;
    // The shaker that last reached the meat.
    int used_shaker = 0;
    // 1 next, 2 restart.
    int exit_choice = 0;
    // 0 to 6: where the hand's script stands.
    int hint_step = 0;
    engine::ParticleSystem* fires[3] = {};
    engine::ParticleSystem* redsugar_fx = nullptr;
    engine::ParticleSystem* pepper_fx = nullptr;
    engine::ProgressTimer* progress_bar = nullptr;

  private:
    void addGrill();
    void addSkewer();
    void addMeat();
    void addProgress();
    void addShakers();
    void addHints();
    void addSprinkles();
    void addExitButtons();

    bool pressExit(engine::Sprite* button, int choice, engine::Vec2 point);
    void touchSkewer(engine::Vec2 point);
    void turnSkewer();
    void serveSkewer();
    void touchShakers(engine::Vec2 point);
    void deliverShaker();
    void startCooking();
    void endSide();
    void cookStep(int state);
    void pointHand(engine::Vec2 from, engine::Vec2 to);
    const char* playName() const;
};
