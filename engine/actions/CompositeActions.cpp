// Sequence, Spawn, Repeat and RepeatForever. Parts are driven through `update` with the time
// the whole has reached, so leftovers carry across part boundaries by construction. A part
// may stop its parent (a call-back stopping its node's actions, a node removing itself):
// after every part that ends, a parent left without a target returns at once.
#include "engine/actions/CompositeActions.h"

#include "engine/core/Log.h"
#include "engine/scheduler/VirtualTime.h"

#include <algorithm>

namespace engine {
namespace {

// Turns the progress of a composite action back into seconds and hands each part the share that
// falls to it; RepeatForever alone counts elapsed seconds instead. A part that runs to its end
// goes through startWithTarget, updates with its own progress, a last update(1), then stop. Parts
// are retained when the whole is constructed and released in its destructor, while clone builds a
// new whole from clones of the parts. Since a part can stop the whole from inside its update,
// target_ is tested again before the next part is touched.
std::vector<FiniteTimeAction*> retainedParts(const char* who,
                                             const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts;
    parts.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("%s: null action left out", who);
            continue;
        }
        action->retain();
        parts.push_back(action);
    }
    return parts;
}

void releaseParts(std::vector<FiniteTimeAction*>& parts) {
    for (FiniteTimeAction* part : parts)
        part->release();
    parts.clear();
}

std::vector<FiniteTimeAction*> clonedParts(const std::vector<FiniteTimeAction*>& parts) {
    std::vector<FiniteTimeAction*> clones;
    clones.reserve(parts.size());
    for (FiniteTimeAction* part : parts)
        clones.push_back(part->clone());
    return clones;
}

// Sums in double and narrows once at the end, so rounding does not build up over many short parts.
// Nulls are skipped because the constructor passes the raw list, before retainedParts has filtered
// it.
float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* action : actions)
        if (action) total += action->getDuration();
    return float(total);
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions)
        if (action) longest = std::max(longest, action->getDuration());
    return longest;
}

FiniteTimeAction* retainedInner(const char* who, FiniteTimeAction* action) {
    if (!action)
        log("%s: null action; it will do nothing", who);
    else
        action->retain();
    return action;
}

} // namespace

// Sequence ---------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(actions);
}

// Lays the parts end to end on one time line: durations 0.5, 0 and 1 give 0 to 0.5, 0.5 to 0.5 and
// 0.5 to 1.5. The reference taken by retainedParts passes to parts_, and the destructor gives it
// back.
Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(totalDuration(actions)) {
    double end = 0;
    for (FiniteTimeAction* action : retainedParts("Sequence", actions)) {
        const double start = end;
        end += action->getDuration();
        parts_.push_back({action, start, end});
    }
}

Sequence::~Sequence() {
    for (Part& part : parts_)
        part.action->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> clones;
    clones.reserve(parts_.size());
    for (const Part& part : parts_)
        clones.push_back(part.action->clone());
    return create(clones);
}

// No part is started here: update starts each one when its turn comes, so a part reads the node's
// state as the part before it left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float progress) {
    const double time = double(progress) * getDuration();
    while (target_ && current_ < parts_.size()) {
        const Part& part = parts_[current_];
        if (!currentStarted_) {
            part.action->startWithTarget(target_);
            currentStarted_ = true;
        }
        // With parts of 0.5 and 1 second and a time of 0.7, the first part is finished and the
        // loop comes round to start the second, which is updated 0.2 seconds in.
        if (!timeReached(time, part.end)) {
            part.action->update(progressOf(time - part.start, part.end - part.start));
            return;
        }
        part.action->update(1);
        part.action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    // Only the current part can be running: earlier ones were stopped as they ended, and later
    // ones have not started.
    if (target_ && currentStarted_ && current_ < parts_.size()) parts_[current_].action->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Spawn ------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Spawn>(actions);
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longestDuration(actions)), actions_(retainedParts("Spawn", actions)),
      finished_(actions_.size(), false) {}

Spawn::~Spawn() {
    releaseParts(actions_);
}

Spawn* Spawn::clone() const {
    return create(clonedParts(actions_));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = false;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::update(float progress) {
    const double time = double(progress) * getDuration();
    for (size_t i = 0; target_ && i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = actions_[i];
        if (!timeReached(time, part->getDuration())) {
            part->update(progressOf(time, part->getDuration()));
            continue;
        }
        // Marked before the last update: if that update stops the whole Spawn, its stop skips this
        // part, which is stopped just below.
        finished_[i] = true;
        part->update(1);
        part->stop();
    }
}

void Spawn::stop() {
    for (size_t i = 0; target_ && i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

// Repeat -----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, uint32_t times) {
    return makeAutoreleased<Repeat>(action, times);
}

// A null action forces times_ to 0, so the tests on times_ in the other methods also keep a null
// inner_ from being used. The initializer of times_ reads inner_ and relies on inner_ being
// declared first in the class.
Repeat::Repeat(FiniteTimeAction* action, uint32_t times)
    : ActionInterval(action ? float(double(action->getDuration()) * times) : 0),
      inner_(retainedInner("Repeat", action)), times_(inner_ ? times : 0) {}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const {
    return create(inner_ ? inner_->clone() : nullptr, times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    loopsDone_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float progress) {
    if (times_ == 0) return;
    const double loop = inner_->getDuration();
    const double time = double(progress) * getDuration();
    // Loop ends are multiplied out from the count, not summed. With a loop of 0.5 repeated 3 times
    // and a time of 1.2, the ends at 0.5 and 1 are passed, and the third loop is updated 0.2
    // seconds in.
    while (target_ && loopsDone_ < times_ && timeReached(time, (loopsDone_ + 1) * loop)) {
        inner_->update(1);
        inner_->stop();
        if (++loopsDone_ < times_ && target_) inner_->startWithTarget(target_);
    }
    if (target_ && loopsDone_ < times_) inner_->update(progressOf(time - loopsDone_ * loop, loop));
}

void Repeat::stop() {
    if (target_ && loopsDone_ < times_) inner_->stop();
    ActionInterval::stop();
}

// RepeatForever ----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return makeAutoreleased<RepeatForever>(action);
}

RepeatForever::RepeatForever(FiniteTimeAction* action)
    : inner_(retainedInner("RepeatForever", action)) {}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_ ? inner_->clone() : nullptr);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    if (inner_) inner_->startWithTarget(target);
}

// Works on seconds directly, as a run without end has no overall progress.
void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    const double loop = inner_->getDuration();
    // A loop too short to measure would spin without end inside one frame.
    if (loop < kTimeTolerance) {
        nextLoop();
        return;
    }
    elapsed_ += dt;
    while (timeReached(elapsed_, loop)) {
        if (!nextLoop()) return;
        // Keeps the surplus for the next loop: 0.4 elapsed plus a dt of 0.3 passes a loop of 0.5
        // once and leaves 0.2.
        elapsed_ -= loop;
    }
    inner_->update(progressOf(elapsed_, loop));
}

bool RepeatForever::nextLoop() {
    inner_->update(1);
    inner_->stop();
    // The last update may have stopped this action, and then there is no target left to start the
    // inner action on.
    if (!target_) return false;
    inner_->startWithTarget(target_);
    return true;
}

void RepeatForever::stop() {
    if (target_ && inner_) inner_->stop();
    Action::stop();
}

} // namespace engine
