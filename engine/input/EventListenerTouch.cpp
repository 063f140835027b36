// Touch listeners: creation and the claimed-touch bookkeeping of one-by-one listeners.
#include "engine/input/EventListenerTouch.h"

#include <algorithm>

namespace engine {

// Both factories return autoreleased listeners, so one that is neither registered nor retained
// goes away by itself, while claimed touches are tracked as a vector of ids without duplicates.
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    // Claiming an id again leaves its single entry as it is.
    if (!hasClaimed(touchId)) claimed_.push_back(touchId);
}

void EventListenerTouchOneByOne::unclaim(int touchId) {
    // An id that was never claimed leaves the list unchanged.
    claimed_.erase(std::remove(claimed_.begin(), claimed_.end(), touchId), claimed_.end());
}

} // namespace engine
