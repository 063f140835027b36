// Raw touches and keys from the platform: per-finger bookkeeping and dispatch.
#include "engine/input/TouchInput.h"

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {

// Raw touch arrays are checked, matched by finger id against active_ and sent as events to the
// Director's dispatcher. A begin adds touches to active_, a move updates them, and an end or
// cancel updates them and drops them before sending. The lists of RefPtr passed to dispatch keep
// the touches alive while listeners run, even once active_ has let go of them. Keys go straight to
// the dispatcher without any bookkeeping.
bool TouchInput::validate(const char* what, int count, const int ids[], const float xs[],
                          const float ys[]) const {
    if (count <= 0) {
        log("input: touch %s with %d touches ignored", what, count);
        return false;
    }
    if (!ids || !xs || !ys) {
        log("input: touch %s without ids or coordinates ignored", what);
        return false;
    }
    return true;
}

// The iterator holds only until active_ next changes, so use it before any insert, erase or
// dispatch.
std::vector<RefPtr<Touch>>::iterator TouchInput::findActive(int id) {
    return std::find_if(active_.begin(), active_.end(),
                        [id](const RefPtr<Touch>& t) { return t->getId() == id; });
}

void TouchInput::handleTouchesBegin(int count, const int ids[], const float xs[],
                                    const float ys[]) {
    if (!validate("begin", count, ids, xs, ys)) return;
    std::vector<RefPtr<Touch>> began;
    for (int i = 0; i < count; ++i) {
        // Without this check, the second entry would find the touch just added to active_ and
        // cancel it before its begin was sent.
        if (std::any_of(began.begin(), began.end(),
                        [&](const RefPtr<Touch>& t) { return t->getId() == ids[i]; })) {
            log("input: touch begin lists id %d twice; the first is used", ids[i]);
            continue;
        }
        auto stale = findActive(ids[i]);
        if (stale != active_.end()) {
            // The platform lost this finger's end: close the old touch before the new one.
            log("input: touch %d began again before it ended; the old touch is cancelled", ids[i]);
            // This copy keeps the touch alive after the erase, which comes before the dispatch
            // because callbacks may change active_ and invalidate the iterator.
            std::vector<RefPtr<Touch>> old{*stale};
            active_.erase(stale);
            dispatch(TouchPhase::Cancelled, old);
        }
        RefPtr<Touch> touch(Touch::create(ids[i], {xs[i], ys[i]}));
        active_.push_back(touch);
        began.push_back(touch);
    }
    // The list is never empty here: count is at least 1 and the first id always yields a touch.
    dispatch(TouchPhase::Began, began);
}

void TouchInput::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    if (!validate("move", count, ids, xs, ys)) return;
    auto moved = update("move", count, ids, xs, ys);
    // Nothing is sent when none of the ids is known.
    if (!moved.empty()) dispatch(TouchPhase::Moved, moved);
}

void TouchInput::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    lift(TouchPhase::Ended, "end", count, ids, xs, ys);
}

void TouchInput::handleTouchesCancel(int count, const int ids[], const float xs[],
                                     const float ys[]) {
    lift(TouchPhase::Cancelled, "cancel", count, ids, xs, ys);
}

// Ends and cancels differ only in phase and log word. The update moves each touch to the point
// where it was lifted, so listeners see that as its current location.
void TouchInput::lift(TouchPhase phase, const char* what, int count, const int ids[],
                      const float xs[], const float ys[]) {
    if (!validate(what, count, ids, xs, ys)) return;
    auto lifted = update(what, count, ids, xs, ys);
    if (lifted.empty()) return;
    // Forgotten before dispatch, so a listener that begins a touch with the same id from
    // inside its callback starts a fresh one.
    forget(lifted);
    dispatch(phase, lifted);
}

std::vector<RefPtr<Touch>> TouchInput::update(const char* what, int count, const int ids[],
                                              const float xs[], const float ys[]) {
    std::vector<RefPtr<Touch>> found;
    for (int i = 0; i < count; ++i) {
        auto it = findActive(ids[i]);
        if (it == active_.end()) {
            log("input: touch %s for unknown id %d ignored", what, ids[i]);
            continue;
        }
        // A second moveTo would overwrite the previous location: a finger at x 10 listed at 12 and
        // then 15 stays at 12 with 10 as previous.
        if (std::find(found.begin(), found.end(), *it) != found.end()) {
            log("input: touch %s lists id %d twice; the first is used", what, ids[i]);
            continue;
        }
        (*it)->moveTo({xs[i], ys[i]});
        found.push_back(*it);
    }
    // A touch's index in active_ is its arrival rank, so fingers 3 and 5 that went down in that
    // order but are reported as 5, 3 come back as 3, 5.
    auto arrival = [this](const RefPtr<Touch>& t) {
        return std::find(active_.begin(), active_.end(), t) - active_.begin();
    };
    std::stable_sort(
        found.begin(), found.end(),
        [&](const RefPtr<Touch>& a, const RefPtr<Touch>& b) { return arrival(a) < arrival(b); });
    return found;
}

void TouchInput::forget(const std::vector<RefPtr<Touch>>& touches) {
    for (const auto& touch : touches) {
        active_.erase(std::remove(active_.begin(), active_.end(), touch), active_.end());
    }
}

// The event carries plain pointers, so the caller's list must outlive the dispatchEvent call.
void TouchInput::dispatch(TouchPhase phase, const std::vector<RefPtr<Touch>>& touches) {
    std::vector<Touch*> raw;
    for (const auto& touch : touches)
        raw.push_back(touch.get());
    EventTouch event(phase, std::move(raw));
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// No key state is kept, so a repeated press or a release without a press is passed on as it comes.
void TouchInput::handleKey(int keyCode, bool pressed) {
    EventKeyboard event(keyCode, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

} // namespace engine
