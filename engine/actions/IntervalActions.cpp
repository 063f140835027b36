// Moves, jumps, scales, rotations, fades, blinking and waiting.
#include "engine/actions/IntervalActions.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Computes a node's properties afresh on each update from the state saved at the start and the
// progress. startWithTarget must therefore run before update, and each run saves that state anew.
// clone copies only the settings, so a clone picks up its own starting state. Blink also relies on
// stop, which puts back the visibility it saved.
float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

Vec2 lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}

int nonNegative(const char* what, int count) {
    if (count >= 0) return count;
    log("%s: negative count %d taken as 0", what, count);
    return 0;
}

} // namespace

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return makeAutoreleased<MoveTo>(duration, position);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, to_);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveTo::update(float progress) {
    if (target_) target_->setPosition(lerp(from_, to_, progress));
}

MoveBy* MoveBy::create(float duration, Vec2 offset) {
    return makeAutoreleased<MoveBy>(duration, offset);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, offset_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

// Adds to the saved start, not to the current position, so errors do not pile up over the frames;
// a position set by other code meanwhile is overwritten.
void MoveBy::update(float progress) {
    if (target_) target_->setPosition(from_ + offset_ * progress);
}

JumpTo::JumpTo(float duration, Vec2 position, float height, int jumps)
    : ActionInterval(duration), to_(position), height_(height),
      jumps_(nonNegative("JumpTo", jumps)) {}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return makeAutoreleased<JumpTo>(duration, position, height, jumps);
}

JumpTo* JumpTo::clone() const {
    return create(duration_, to_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
}

void JumpTo::update(float progress) {
    if (!target_) return;
    // Where we are within the current hop, 0 to 1; the parabola 4h·f·(1 − f) peaks at h.
    const float hop = std::fmod(progress * float(jumps_), 1.0f);
    // With height_ 100 and 2 jumps, progress 0.125 gives hop 0.25 and a lift of 75, and progress
    // 0.25 the peak of 100. At progress 1 hop wraps to 0, so the node lands on the line; 0 jumps
    // give a plain move.
    const float lift = 4 * height_ * hop * (1 - hop);
    target_->setPosition(lerp(from_, to_, progress) + Vec2(0, lift));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, toX_, toY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (target_) target_->setScale(lerp(fromX_, toX_, progress), lerp(fromY_, toY_, progress));
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeAutoreleased<RotateTo>(duration, degrees);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, to_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getRotation();
    // remainder picks a turn between -180 and 180: from 350 to 10 it gives 20 instead of -340.
    turn_ = std::remainder(to_ - from_, 360.0f);
}

void RotateTo::update(float progress) {
    // A turn from 350 to 10 runs up towards 370; setting to_ at the end leaves the node on 10
    // itself.
    if (target_) target_->setRotation(progress >= 1 ? to_ : from_ + turn_ * progress);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return makeAutoreleased<FadeTo>(duration, opacity);
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    // Rounds to the nearest step instead of cutting off: halfway from 255 to 0 is 127.5, which
    // becomes 128.
    if (target_) target_->setOpacity(uint8_t(std::lround(lerp(from_, to_, progress))));
}

Blink::Blink(float duration, int times)
    : ActionInterval(duration), times_(nonNegative("Blink", times)) {}

Blink* Blink::create(float duration, int times) {
    return makeAutoreleased<Blink>(duration, times);
}

Blink* Blink::clone() const {
    return create(duration_, times_);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float progress) {
    if (!target_ || times_ == 0) return;
    const float slice = 1.0f / float(times_);
    // For 2 blinks slice is 0.5: progress 0.1 hides the node and 0.3 shows it. Progress 1 wraps to
    // 0 and hides it, until stop restores it.
    target_->setVisible(std::fmod(progress, slice) > slice / 2);
}

void Blink::stop() {
    // Comes before the base stop, while target_ is still there to be restored.
    if (target_) target_->setVisible(wasVisible_);
    ActionInterval::stop();
}

// Carries nothing but its duration; in a Sequence, a delay of 0.5 moves the start of the next part
// back by 0.5 seconds.
DelayTime* DelayTime::create(float duration) {
    return makeAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

} // namespace engine
