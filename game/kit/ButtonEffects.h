// The button effects the screens share, one name each. The squeeze: down to 0.9 of the design
// scale and back, `step` seconds each way (0.2 s unless a screen says otherwise). The pulse:
// the squeeze for ever, the idle loop of a button waiting to be pressed. The jelly: wide, then
// tall, then back to the design scale, 0.1 s each, the answer to a tap on a menu button.
// Pair-form effects scale each axis by its own factor, uniform ones by the design scale.
#pragma once

#include "game/base/DesignScale.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Node;
} // namespace engine

inline constexpr float kSqueezeStep = 0.2f;
inline constexpr float kSqueezedScale = 0.9f;

engine::FiniteTimeAction* squeeze(ScaleForm form = ScaleForm::Pair, float step = kSqueezeStep);
engine::Action* pulse(ScaleForm form = ScaleForm::Pair, float step = kSqueezeStep);
engine::FiniteTimeAction* jelly();
// Ends a button's effects and stands it at the design scale (uniform form).
void stillButton(engine::Node* button);
