// The base actions: the instant and interval kinds and their stepping.
#include "engine/actions/Action.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(std::max(0.0f, duration)) {
    if (duration < 0) log("action: negative duration %g taken as 0", double(duration));
}

// Clearing the flag lets the same action run again after it has finished.
void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before the update, so isDone() already answers true inside it.
    done_ = true;
    update(1);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    stepped_ = true;
    update(progressOf(elapsed_, duration_));
}

// Elapsed time alone would call a zero-length action done before its first step, and its update(1)
// would never run.
bool ActionInterval::isDone() const {
    return stepped_ && timeReached(elapsed_, duration_);
}

} // namespace engine
