// EventDispatcher: delivers touch and key events to registered listeners in priority order:
// fixed negative priorities (lowest first), then scene-graph listeners with the front-most
// node first (the reverse of drawing order), then fixed positive priorities. Listeners of
// paused targets (nodes that are not running) and disabled listeners get nothing, and no
// event is delivered while a scene transition runs. Listeners may be added and removed from
// inside callbacks: each dispatch works on the order it started with, a removed listener gets
// no further callbacks, and it is released only once the outermost dispatch has returned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventKeyboard;
class EventListener;
class EventListenerTouchOneByOne;
class EventListenerTouchAllAtOnce;
class EventTouch;
class Node;
class Touch;

class EventDispatcher {
  public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Ordered by the node's place in the drawn tree; paused until the node is running.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to the scene graph and is refused; equal priorities keep arrival order.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    // Called for every node that goes away, so it costs one lookup when the node has none.
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    // Node::onExit pauses a node's listeners and Node::onEnter resumes them.
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    size_t listenerCount() const { return listeners_.size(); }

  private:
    bool admit(EventListener* listener);
    void registerListener(EventListener* listener);
    void unregister(EventListener* listener);
    void releaseRetired();
    bool mayCall(const EventListener* listener, const Event& event) const;
    void setPausedForTarget(Node* node, bool recursive, bool paused);
    std::vector<EventListener*> orderedListeners(bool touch) const;
    void dispatchTouch(EventTouch& event);
    void dispatchKeyboard(EventKeyboard& event);
    void deliverOneByOne(EventListenerTouchOneByOne* listener, EventTouch& event,
                         std::vector<Touch*>& remaining);
    bool callOneByOne(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch& event);
    void deliverAllAtOnce(EventListenerTouchAllAtOnce* listener, EventTouch& event,
                          const std::vector<Touch*>& remaining);

    // Registered listeners, each retained once.
    std::vector<EventListener*> listeners_;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
    // Removed during a dispatch; released when the outermost dispatch ends.
    std::vector<EventListener*> retired_;
    uint64_t arrivals_ = 0;
    // Listeners that arrived after this mark joined during the current dispatch and wait.
    uint64_t dispatchMark_ = 0;
    int depth_ = 0;
};

} // namespace engine
