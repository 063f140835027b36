// Dragging a picture with the finger: it follows the finger; it lands as soon as a 10 x 10
// design-unit square at the finger (origin at the finger, scaled as coordinates) touches the
// target's bounding box, so the finger's place counts, not the picture's; let go anywhere
// else, it glides back in 0.3 s. What landing does, and whether the picture stays after
// gliding back, is the stage's own.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class FiniteTimeAction;
class Node;
} // namespace engine

inline constexpr float kLandingSide = 10;
inline constexpr float kGlideBackTime = 0.3f;

void followFinger(engine::Node* dragged, engine::Vec2 finger);
bool landsOn(engine::Vec2 finger, const engine::Node* target);
// The move back to where the drag began; sequence a removal after it for a picture that goes.
engine::FiniteTimeAction* glideBack(engine::Vec2 to);
