// Keyboard listener: key presses and releases by key code (see KeyCode.h).
#pragma once

#include "engine/input/EventListener.h"

#include <functional>

namespace engine {

class Event;

class EventListenerKeyboard : public EventListener {
  public:
    using Callback = std::function<void(int keyCode, Event*)>;

    static EventListenerKeyboard* create();

    Callback onKeyPressed;
    Callback onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

} // namespace engine
