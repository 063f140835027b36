// Events handed to listeners: a touch event (one phase, the touches it concerns) or a key
// event. They live on the dispatching caller's stack for the length of one dispatch.
#pragma once

#include <utility>
#include <vector>

namespace engine {

class Node;
class Touch;

class Event {
  public:
    enum class Type { Touch, Keyboard };

    virtual ~Event() = default;
    Type getType() const { return type_; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

  protected:
    explicit Event(Type type) : type_(type) {}

  private:
    Type type_;
    Node* currentTarget_ = nullptr;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventTouch : public Event {
  public:
    // Touches in the order their fingers went down.
    EventTouch(TouchPhase phase, std::vector<Touch*> touches)
        : Event(Type::Touch), phase_(phase), touches_(std::move(touches)) {}
    TouchPhase getPhase() const { return phase_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

  private:
    TouchPhase phase_;
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
  public:
    EventKeyboard(int keyCode, bool pressed)
        : Event(Type::Keyboard), keyCode_(keyCode), pressed_(pressed) {}
    int getKeyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

  private:
    int keyCode_;
    bool pressed_;
};

} // namespace engine
