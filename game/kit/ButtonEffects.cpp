// The squeeze, the pulse and the jelly.
#include "game/kit/ButtonEffects.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace {

// Builds the button effects from scale actions. Each target is an absolute scale, the effect's
// factor times the design factors, so repeating the pulse does not make the button drift in size.
// The caller runs what is returned.
engine::FiniteTimeAction* scaleTo(float duration, ScaleForm form, float s) {
    if (form == ScaleForm::Uniform) return engine::ScaleTo::create(duration, s * designScale());
    return engine::ScaleTo::create(duration, s * designFactorX(), s * designFactorY());
}

} // namespace

engine::FiniteTimeAction* squeeze(ScaleForm form, float step) {
    return engine::Sequence::create(scaleTo(step, form, kSqueezedScale), scaleTo(step, form, 1.0f));
}

engine::Action* pulse(ScaleForm form, float step) {
    return engine::RepeatForever::create(squeeze(form, step));
}

engine::FiniteTimeAction* jelly() {
    const float fx = designFactorX(), fy = designFactorY();
    // The first two steps use a factor for each axis, but the last ends on the uniform design
    // scale.
    return engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f * fx, fy),
                                    engine::ScaleTo::create(0.1f, fx, 0.9f * fy),
                                    engine::ScaleTo::create(0.1f, designScale()));
}

void stillButton(engine::Node* button) {
    // Actions end first, or a running pulse would overwrite the scale set next.
    button->stopAllActions();
    setUniformScale(button);
}
