// Touch listeners. All-at-once listeners get the touches of each event as one list.
// One-by-one listeners get each touch apart, claim it by returning true from onTouchBegan,
// and then get its moves and its end; a claimed touch that they swallow reaches no listener
// behind them.
#pragma once

#include "engine/input/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

class EventListenerTouchAllAtOnce : public EventListener {
  public:
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

  private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

class EventListenerTouchOneByOne : public EventListener {
  public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using Callback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();
    bool checkAvailable() const override { return bool(onTouchBegan); }

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // Whether the touch with this id was claimed and has not ended yet.
    bool hasClaimed(int touchId) const;

    BeganCallback onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

  private:
    friend class EventDispatcher;

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    void claim(int touchId);
    void unclaim(int touchId);

    bool swallow_ = false;
    // Ids rather than Touch pointers, so a freed touch can never be matched by a new one.
    std::vector<int> claimed_;
};

} // namespace engine
