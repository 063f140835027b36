// Listener registration, priority order and the delivery of touch and key events.
#include "engine/input/EventDispatcher.h"

#include "engine/core/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

using VisitOrder = std::unordered_map<const Node*, size_t>;

// Numbers the nodes of a tree in the order Node::visit draws them.
void numberInDrawingOrder(const Node* node, VisitOrder& order) {
    // Relies on the children being in ascending local z, since the first non-negative one ends the
    // "behind the parent" part. With children at z -1, 0 and 2 in an empty map, the -1 child gets
    // 0, the node 1, and the others 2 and 3.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], order);
    }
    // The map's size serves as the running counter, so numbering carries on across subtrees and
    // across separate roots.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i)
        numberInDrawingOrder(children[i], order);
}

// A node without a parent is its own root, so listeners on a detached tree can still be ordered.
const Node* rootOf(const Node* node) {
    while (node->getParent())
        node = node->getParent();
    return node;
}

// Front-most first: a higher global z, then later in drawing order, then order of arrival.
void sortFrontMostFirst(std::vector<EventListener*>& listeners) {
    VisitOrder order;
    for (EventListener* listener : listeners) {
        const Node* root = rootOf(listener->getSceneGraphNode());
        // A root that already has a number means its whole tree was walked, so several listeners
        // in one tree cost a single walk.
        if (!order.count(root)) numberInDrawingOrder(root, order);
    }
    std::stable_sort(listeners.begin(), listeners.end(), [&](EventListener* a, EventListener* b) {
        const Node* na = a->getSceneGraphNode();
        const Node* nb = b->getSceneGraphNode();
        if (na->getGlobalZOrder() != nb->getGlobalZOrder()) {
            return na->getGlobalZOrder() > nb->getGlobalZOrder();
        }
        // A larger number was drawn later and lies on top, so 7 sorts before 3. Two listeners
        // compare equal only when they share a node, and then the stable sort leaves them as they
        // arrived.
        return order[na] > order[nb];
    });
}

const char* describe(const Event& event) {
    // Keyboard events leave here, which makes the cast to EventTouch below valid.
    if (event.getType() == Event::Type::Keyboard) return "key event";
    switch (static_cast<const EventTouch&>(event).getPhase()) {
    case TouchPhase::Began:
        return "touch began";
    case TouchPhase::Moved:
        return "touch moved";
    case TouchPhase::Ended:
        return "touch ended";
    case TouchPhase::Cancelled:
        return "touch cancelled";
    }
    return "event";
}

} // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// The null test must come first, as the later ones read the listener. A refusal changes nothing in
// the listener or the indexes, so callers can simply return.
bool EventDispatcher::admit(EventListener* listener) {
    if (!listener) {
        log("input: a null listener cannot be registered");
        return false;
    }
    if (listener->registered_) {
        log("input: listener %p is already registered; ignored", static_cast<void*>(listener));
        return false;
    }
    if (!listener->checkAvailable()) {
        log("input: one-by-one touch listener %p has no onTouchBegan; not registered",
            static_cast<void*>(listener));
        return false;
    }
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("input: listener %p has no node for its scene-graph priority; not registered",
            static_cast<void*>(listener));
        return;
    }
    if (!admit(listener)) return;
    // No reference to the node is taken here, so its listeners must be removed before it is
    // destroyed; otherwise node_ and the byNode_ key would dangle.
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener on a node that is not running starts paused and gets nothing until
    // resumeEventListenersForTarget clears the flag.
    listener->paused_ = !node->isRunning();
    registerListener(listener);
    byNode_[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (priority == 0) {
        log("input: fixed priority 0 is reserved for scene-graph listeners; listener %p not "
            "registered",
            static_cast<void*>(listener));
        return;
    }
    if (!admit(listener)) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    registerListener(listener);
}

// Expects a listener that admit has accepted. The reference taken here is given back in
// releaseRetired, after unregister has moved the listener to retired_.
void EventDispatcher::registerListener(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    // Arrival numbers only grow, which lets mayCall tell listeners added during a dispatch from
    // those present at its start.
    listener->arrival_ = ++arrivals_;
    listeners_.push_back(listener);
}

// Takes the listener out of every index at once; its reference waits in retired_ so that
// a dispatch that still holds it in its order can skip it safely.
void EventDispatcher::unregister(EventListener* listener) {
    // Makes a second removal harmless: the listener is neither searched for again nor put in
    // retired_ twice, which would release it twice.
    if (!listener->registered_) return;
    listener->registered_ = false;
    if (Node* node = std::exchange(listener->node_, nullptr)) {
        auto it = byNode_.find(node);
        auto& own = it->second;
        own.erase(std::find(own.begin(), own.end(), listener));
        // An empty list is dropped, so byNode_ holds only nodes with listeners; the reference own
        // is invalid after this.
        if (own.empty()) byNode_.erase(it);
    }
    listeners_.erase(std::find(listeners_.begin(), listeners_.end(), listener));
    // Claims are touch ids, so any left behind could match an unrelated touch if the listener is
    // registered again.
    if (listener->getType() == EventListener::Type::TouchOneByOne) {
        static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
    }
    retired_.push_back(listener);
}

// Releasing may free nodes whose destructors remove more listeners; those land in retired_
// again and are released by that nested call.
void EventDispatcher::releaseRetired() {
    // While any dispatch is running, nested ones included, its ordered list may still point at
    // retired listeners, so they are kept until the outermost dispatch has finished.
    if (depth_ > 0) return;
    std::vector<EventListener*> released;
    released.swap(retired_);
    for (EventListener* listener : released)
        listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) {
        log("input: removing a null listener; ignored");
        return;
    }
    unregister(listener);
    releaseRetired();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    auto it = byNode_.find(node);
    if (it != byNode_.end()) {
        // Iterates a copy, because unregister erases from the stored list and removes the map
        // entry with the last listener.
        std::vector<EventListener*> own = it->second;
        for (EventListener* listener : own)
            unregister(listener);
    }
    if (recursive) {
        for (Node* child : node->getChildren())
            removeEventListenersForTarget(child, true);
    }
    releaseRetired();
}

void EventDispatcher::removeAllEventListeners() {
    // A copy again, since each unregister call shrinks listeners_.
    std::vector<EventListener*> all = listeners_;
    for (EventListener* listener : all)
        unregister(listener);
    releaseRetired();
}

void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
    if (!node) return;
    auto it = byNode_.find(node);
    if (it != byNode_.end()) {
        // This is a plain flag, not a count: one resume undoes any number of pauses. mayCall reads
        // it before each delivery, so a change made in a callback already affects the dispatch in
        // progress.
        for (EventListener* listener : it->second)
            listener->paused_ = paused;
    }
    if (recursive) {
        for (Node* child : node->getChildren())
            setPausedForTarget(child, true, paused);
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

// Builds a fresh list for one dispatch: negative fixed priorities, then scene-graph listeners
// front to back, then positive ones. Fixed priorities 5, -2 and -7 plus one node listener give -7,
// -2, node, 5. Callbacks may change listeners_ freely, because the dispatch loops over this list
// instead.
std::vector<EventListener*> EventDispatcher::orderedListeners(bool touch) const {
    std::vector<EventListener*> before, graph, after;
    for (EventListener* listener : listeners_) {
        bool isKeyboard = listener->getType() == EventListener::Type::Keyboard;
        // The two flags are equal exactly for the unwanted kind: a keyboard listener in a touch
        // dispatch, or a touch listener in a key dispatch.
        if (isKeyboard == touch) continue;
        if (listener->node_) {
            graph.push_back(listener);
        } else {
            (listener->fixedPriority_ < 0 ? before : after).push_back(listener);
        }
    }
    auto byPriority = [](EventListener* a, EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // listeners_ is in order of arrival, so a stable sort keeps it among equals.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) sortFrontMostFirst(graph);
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) {
        log("input: a null event cannot be dispatched");
        return;
    }
    // The event is discarded, not queued, so a touch's end can be lost here; callOneByOne clears
    // the leftover claim when that id next begins.
    if (Director::getInstance()->isInTransition()) {
        debugLogRepeating("input: %s dropped while a scene transition runs", describe(*event));
        return;
    }
    ++depth_;
    // Listeners registered from now on get a higher arrival number than this mark. If arrivals_ is
    // 8, one added by a callback gets 9 and waits for the next event. A nested dispatch sets its
    // own mark, so the outer one is saved and put back afterwards.
    uint64_t outerMark = std::exchange(dispatchMark_, arrivals_);
    if (event->getType() == Event::Type::Touch) {
        dispatchTouch(static_cast<EventTouch&>(*event));
    } else {
        dispatchKeyboard(static_cast<EventKeyboard&>(*event));
    }
    dispatchMark_ = outerMark;
    --depth_;
    releaseRetired();
}

// A listener taken out by an earlier callback of the same dispatch is skipped with a line,
// since whoever removed it may not have expected it to be due.
bool EventDispatcher::mayCall(const EventListener* listener, const Event& event) const {
    if (!listener->registered_) {
        log("input: listener %p was removed during this %s and is skipped",
            static_cast<const void*>(listener), describe(event));
        return false;
    }
    // A listener removed and added again during the dispatch also fails the arrival test, because
    // registering gave it a new number.
    return listener->arrival_ <= dispatchMark_ && listener->enabled_ && !listener->paused_;
}

void EventDispatcher::dispatchTouch(EventTouch& event) {
    // Works on a copy from which swallowed touches are taken, so event.getTouches() still lists
    // all of them.
    std::vector<Touch*> remaining = event.getTouches();
    for (EventListener* listener : orderedListeners(true)) {
        if (remaining.empty()) return;
        if (!mayCall(listener, event)) continue;
        if (listener->getType() == EventListener::Type::TouchOneByOne) {
            deliverOneByOne(static_cast<EventListenerTouchOneByOne*>(listener), event, remaining);
        } else {
            deliverAllAtOnce(static_cast<EventListenerTouchAllAtOnce*>(listener), event, remaining);
        }
    }
}

void EventDispatcher::deliverOneByOne(EventListenerTouchOneByOne* listener, EventTouch& event,
                                      std::vector<Touch*>& remaining) {
    for (size_t i = 0; i < remaining.size();) {
        // Asked again for each touch, since the callback for the previous one may have removed,
        // disabled or paused this listener.
        if (!mayCall(listener, event)) return;
        event.setCurrentTarget(listener->node_);
        bool claimed = callOneByOne(listener, remaining[i], event);
        if (claimed && listener->isSwallowTouches()) {
            // Erasing moves the next touch into place i, so i stays put: from A, B, C with B
            // swallowed at index 1, C is handled next at index 1.
            remaining.erase(remaining.begin() + long(i));
        } else {
            ++i;
        }
    }
}

// Returns whether the listener holds the touch, which decides whether it may swallow it.
bool EventDispatcher::callOneByOne(EventListenerTouchOneByOne* listener, Touch* touch,
                                   EventTouch& event) {
    int id = touch->getId();
    switch (event.getPhase()) {
    case TouchPhase::Began:
        // A claim left from a touch whose end never arrived must not outlive it.
        listener->unclaim(id);
        if (!listener->onTouchBegan || !listener->onTouchBegan(touch, &event)) return false;
        // The callback may have removed its own listener, and unregister has then already emptied
        // the claims; claiming now would leave a stale id. The touch still counts as held, so it
        // can be swallowed.
        if (listener->registered_) listener->claim(id);
        return true;
    case TouchPhase::Moved:
        // Moves, ends and cancels reach only a listener that claimed the touch at its beginning.
        if (!listener->hasClaimed(id)) return false;
        if (listener->onTouchMoved) listener->onTouchMoved(touch, &event);
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
        if (!listener->hasClaimed(id)) return false;
        // The claim is dropped before the callback and even when none is set, so it cannot outlast
        // the touch.
        listener->unclaim(id);
        auto& callback = event.getPhase() == TouchPhase::Ended ? listener->onTouchEnded
                                                               : listener->onTouchCancelled;
        if (callback) callback(touch, &event);
        return true;
    }
    }
    return false;
}

// Makes one call with every touch not yet swallowed. This kind of listener keeps no claims and
// swallows nothing, so it can receive moves for touches whose beginning it never saw.
void EventDispatcher::deliverAllAtOnce(EventListenerTouchAllAtOnce* listener, EventTouch& event,
                                       const std::vector<Touch*>& remaining) {
    const EventListenerTouchAllAtOnce::Callback* callback = nullptr;
    switch (event.getPhase()) {
    case TouchPhase::Began:
        callback = &listener->onTouchesBegan;
        break;
    case TouchPhase::Moved:
        callback = &listener->onTouchesMoved;
        break;
    case TouchPhase::Ended:
        callback = &listener->onTouchesEnded;
        break;
    case TouchPhase::Cancelled:
        callback = &listener->onTouchesCancelled;
        break;
    }
    if (!*callback) return;
    event.setCurrentTarget(listener->node_);
    (*callback)(remaining, &event);
}

void EventDispatcher::dispatchKeyboard(EventKeyboard& event) {
    // Keys have no swallowing: each listener that mayCall accepts and that has the matching
    // callback is called, in priority order.
    for (EventListener* listener : orderedListeners(false)) {
        if (!mayCall(listener, event)) continue;
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
        auto& callback = event.isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (!callback) continue;
        event.setCurrentTarget(listener->node_);
        callback(event.getKeyCode(), &event);
    }
}

} // namespace engine
