// view_1_1: the seasoning stage. The meat chosen in the skewer stage lies in a bowl; five
// ingredients slide in one after the other and are dragged onto the circle above the bowl,
// where each pours (a stream, or grains that fall, two of them tinting the bowl). Then the
// piece is rubbed until the seasoned picture has replaced the plain one, a cling-film sheet
// passes over the bowl and the next button leads on to the grilling stage.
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
class Sprite;
} // namespace engine

class SettingPanel;

class view_1_1 : public engine::Layer, public ScreenFactory<view_1_1>, public engine::PlaySource {
  public:
    using ScreenFactory<view_1_1>::create;

    bool init() override;
    std::string typeName() const override { return "view_1_1"; }
    // What the stage waits for, and its touch gate.
    engine::PlayState playState() const override;

    void onTouchesBegan(const TouchList& touches, engine::Event* event);
    void onTouchesMoved(const TouchList& touches, engine::Event* event);
    void onTouchesEnded(const TouchList& touches, engine::Event* event);

    // Brings in the next ingredient, or after the fifth shows the rubbing hint.
    void first_Effect();
    // Plays the sound, colour layer and particles of `applied_step`.
    void partical_Reset();
    void touch_On();
    void touch_Off();
    void next_View();

    SettingPanel* setting_panel = nullptr;
    engine::EventListenerTouchAllAtOnce* touch_listener = nullptr;
    engine::Sprite* bg_sprite = nullptr;
    engine::Sprite* next_btn = nullptr;
    engine::Sprite* wood_sprite = nullptr;
    engine::Sprite* bowl_back = nullptr;
    engine::Sprite* bowl_front = nullptr;
    engine::Sprite* piece_plain = nullptr;
    engine::Sprite* piece_seasoned = nullptr;
    // Index 2 and 3: the layers ingredients 2 and 3 leave in the bowl.
    engine::Sprite* bowl_item[4] = {};
    engine::Sprite* stream_sprite = nullptr;
    // Index 1 to 5.
    engine::Sprite* item_use[6] = {};
    engine::Sprite* item_use_content = nullptr;
    engine::Sprite* hand_hint = nullptr;
    engine::Sprite* circle_hint = nullptr;
    engine::ParticleSystem* complete_fx = nullptr;
    engine::ParticleSystem* redsugar_fx = nullptr;
    engine::ParticleSystem* salt_fx = nullptr;
    engine::ParticleSystem* pepper_fx = nullptr;
    engine::ParticleSystem* garlic_fx = nullptr;
    engine::Sprite* cover_sprite = nullptr;
    // Ingredients brought in, 0 to 5; 6 once the rubbing is finished.
    int ingredient_count = 0;
    // 1 to 5: the ingredient being dragged; 100: rubbing; 0: neither.
    int dragged_item = 0;
    // What partical_Reset plays next: the last ingredient poured, or 6 for the closing.
    int applied_step = 0;
    bool touch_locked = false;
    // Next was pressed.
    bool leaving = false;

  private:
    void addBowl();
    void addIngredients();
    void addHints();
    void addParticles();

    void pickIngredient(engine::Vec2 point);
    bool startRubbing(engine::Vec2 point);
    void touchNextButton(engine::Vec2 point);
    void landIngredient(engine::Vec2 point);
    void pour(int ingredient, engine::Vec2 landedAt);
    bool closingPending() const;
    const char* playName() const;
    void playStep(int step);
    void rub();
    void rubStep();
    void finishRubbing();
};
