// Design-frame scaling: every position and scale a screen sets is given in the 640 x 1136
// portrait frame and passed through these, which map it onto `screenSize`.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

inline constexpr float kDesignWidth = 640.0f;
inline constexpr float kDesignHeight = 1136.0f;
// The frame the engine is given at launch, and the one the runner's overlays and autoplay use.
inline constexpr engine::Size kDesignFrame{kDesignWidth, kDesignHeight};

// The horizontal and vertical factors; the design scale is their mean.
float designFactorX();
float designFactorY();
float designScale();

float designX(float x);
float designY(float y);
engine::Vec2 designPoint(float x, float y);
engine::Vec2 designPoint(engine::Vec2 at);

// The two forms a scale s is applied in: the pair (fx * s, fy * s), or the uniform design
// scale * s.
enum class ScaleForm { Uniform, Pair };

void setPairScale(engine::Node* node, float s = 1.0f);
void setUniformScale(engine::Node* node, float s = 1.0f);
void setDesignScale(engine::Node* node, ScaleForm form, float s = 1.0f);
