// The Android back key on a screen. The first listener is registered at creation but the
// layer's keyboard handling stays off, so every press is answered until `enableKeypad` (one
// second later) switches handling on with one fresh listener; from then on a handled press
// switches handling off until the screen switches it on again.
#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

inline constexpr float kEnableKeypadDelay = 1.0f;

// Registers the first listener, routed to the screen's onKeyReleased, and stores it as the
// layer's keyboard listener. The caller schedules `enableKeypad` after kEnableKeypadDelay.
template <typename Screen> void registerBackKey(Screen* screen) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [screen](int keyCode, engine::Event* event) {
        screen->onKeyReleased(keyCode, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, screen);
    screen->setKeyboardListener(listener);
}

// True when `keyCode` is the back key; it then switches the layer's keyboard handling off and
// the caller does its back action. Any other key is left alone.
bool takeBackKey(engine::Layer* layer, int keyCode);
