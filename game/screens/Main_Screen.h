// Main_Screen: the home screen. The cook with a waving hand and a blinking eye, fire and shine
// particles, and, sliding in after 2.0 s, the title and the play, sound and more-games
// buttons. Play leads to the skewer stage; the back key asks the host for its exit dialog.
#pragma once

#include "engine/scene/Layer.h"
#include "game/base/ScreenFactory.h"
#include "game/base/ScreenTouch.h"

namespace engine {
class Event;
class ParticleSystem;
class Sprite;
} // namespace engine

class Main_Screen : public engine::Layer, public ScreenFactory<Main_Screen> {
  public:
    // The screen's own create, not the plain layer's.
    using ScreenFactory<Main_Screen>::create;

    bool init() override;
    std::string typeName() const override { return "Main_Screen"; }

    void onTouchesBegan(const TouchList& touches, engine::Event* event);
    void onTouchesMoved(const TouchList& touches, engine::Event* event);
    void onTouchesEnded(const TouchList& touches, engine::Event* event);
    void onKeyReleased(int keyCode, engine::Event* event) override;

    void enableKeypad();
    // The entrance: the buttons and the title slide in and start their idle loops.
    void first_effect();
    void title_Sound();
    void touch_true();
    // Leaves for the skewer stage through a fade.
    void home_Effect();
    // Opens the maker's store page.
    void openLink();

    engine::Sprite* background = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* play_btn = nullptr;
    engine::Sprite* more_btn = nullptr;
    engine::Sprite* sound_btn = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* eye = nullptr;
    engine::ParticleSystem* complete_particle = nullptr;
    engine::ParticleSystem* fire_particle = nullptr;
    // The touch gate: a began touch does nothing while it is set.
    bool touch_locked = false;

  private:
    void addBackground();
    void addFire();
    void addCharacter();
    void addShine();
    void addButtons();
    void addCelebration();

    void soundTapped();
    void playTapped();
    void moreTapped();
    void titleTapped();
};
