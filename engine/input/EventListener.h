// EventListener: the base of touch and keyboard listeners. A listener is registered with the
// EventDispatcher, either under a node (scene-graph priority) or with a fixed priority; the
// dispatcher keeps the registration state here and holds a reference while it is registered.
#pragma once

#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {

class Node;

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };

    Type getType() const { return type_; }
    // A disabled listener stays registered and gets no callbacks.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    // The node it was registered under; null for fixed priority or once unregistered.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    // Whether the listener has what it needs to be registered (a touch-began callback for a
    // one-by-one listener); the dispatcher refuses it otherwise.
    virtual bool checkAvailable() const { return true; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t arrival_ = 0;
};

} // namespace engine
