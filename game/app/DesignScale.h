// Design-frame scaling: every position and scale a screen sets is given in the 640 x 1136
// portrait frame and passed through these, which map it onto `screenSize`.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class FiniteTimeAction;
class Node;
} // namespace engine

inline constexpr float kDesignWidth = 640.0f;
inline constexpr float kDesignHeight = 1136.0f;

// The horizontal and vertical factors; the design scale is their mean.
float designFactorX();
float designFactorY();
float designScale();

float designX(float x);
float designY(float y);
engine::Vec2 designPoint(float x, float y);

// Pair form: (fx * s, fy * s).
void setPairScale(engine::Node* node, float s = 1.0f);
// Uniform form: design scale * s.
void setUniformScale(engine::Node* node, float s = 1.0f);

// The jelly of a tapped button: wide, then tall, then back to the design scale, 0.1 s each.
engine::FiniteTimeAction* jellyAction();
