// Layer: a full-frame node that screens derive from; it can switch its keyboard handling on
// and off around a stored keyboard listener.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class EventListenerKeyboard;

class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;
    std::string typeName() const override { return "Layer"; }

    // The listener used while keyboard handling is on; registering it is the caller's job.
    void setKeyboardListener(EventListenerKeyboard* listener);
    EventListenerKeyboard* getKeyboardListener() const { return keyboardListener_; }
    // On: replaces the stored listener by a fresh one that routes to onKeyPressed and
    // onKeyReleased. Off: removes the active listener. Setting the current state does nothing.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    virtual void onKeyPressed(int keyCode);
    virtual void onKeyReleased(int keyCode);

protected:
    Layer();
    bool init() override;

private:
    EventListenerKeyboard* keyboardListener_ = nullptr;
    bool keyboardEnabled_ = false;
};

} // namespace engine
