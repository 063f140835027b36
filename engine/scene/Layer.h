// Layer: a full-frame node that screens derive from; it can switch its keyboard handling on
// and off around a stored keyboard listener.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerKeyboard;

class Layer : public Node {
  public:
    static Layer* create();
    ~Layer() override;
    std::string typeName() const override { return "Layer"; }

    // The listener used while keyboard handling is on; registering it is the caller's job.
    // The layer keeps a reference to it.
    void setKeyboardListener(EventListenerKeyboard* listener);
    EventListenerKeyboard* getKeyboardListener() const { return keyboardListener_; }
    // On: removes the stored listener and registers a fresh one, stored in its place, that
    // routes to onKeyPressed and onKeyReleased. Off: removes the stored listener. Setting the
    // current state does nothing, so a first listener registered by the caller stays active
    // until handling is first switched on.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    virtual void onKeyPressed(int keyCode, Event* event);
    virtual void onKeyReleased(int keyCode, Event* event);

  protected:
    Layer() = default;
    // The Director's win size, placed by its bottom-left corner, scaled about its centre.
    bool init() override;

  private:
    EventListenerKeyboard* keyboardListener_ = nullptr;
    bool keyboardEnabled_ = false;
};

} // namespace engine
