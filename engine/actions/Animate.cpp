// Frame animation: picks the frame for the progress and sets the sprite's picture.
#include "engine/actions/Animate.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

Animation* Animation::create(const std::vector<std::string>& frames, float delayPerUnit) {
    return makeAutoreleased<Animation>(frames, delayPerUnit);
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return makeAutoreleased<Animate>(std::vector<std::string>(), 0.0f);
    return makeAutoreleased<Animate>(animation->getFrames(), animation->getDelayPerUnit());
}

Animate::Animate(std::vector<std::string> frames, float delay)
    : ActionInterval(delay * float(frames.size())), frames_(std::move(frames)), delay_(delay) {}

Animate* Animate::clone() const {
    return makeAutoreleased<Animate>(frames_, delay_);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = SIZE_MAX;
    if (!dynamic_cast<Sprite*>(target)) log("Animate: the target is not a sprite; nothing shown");
}

void Animate::update(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || frames_.empty()) return;
    // Each frame owns an equal slice of the run; the end belongs to the last one.
    const size_t frame =
        std::min(frames_.size() - 1, size_t(std::max(0.0f, progress) * float(frames_.size())));
    if (frame == shown_) return;
    shown_ = frame;
    sprite->setTexture(frames_[frame]);
}

} // namespace engine
