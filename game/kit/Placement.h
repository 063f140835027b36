// Placing pictures and particle systems: at a point of the 640 x 1136 design frame with the
// design scale in the uniform or the pair form (see DesignScale.h), or at a point of the
// parent's own space with the scale left alone (pieces inside a plate, a piece at a finger).
// Nodes are added in the order they are asked for, which is also their drawing order.
#pragma once

#include "engine/core/Geometry.h"
#include "game/base/DesignScale.h"

#include <string>

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
} // namespace engine

// A picture at design point (x, y), not yet added to a parent.
engine::Sprite* pictureAt(const std::string& file, float x, float y,
                          ScaleForm form = ScaleForm::Uniform);
// The same picture added to `parent` at z-order `z`.
engine::Sprite* addPicture(engine::Node* parent, const std::string& file, float x, float y,
                           ScaleForm form = ScaleForm::Uniform, int z = 0);
// A picture at `at` in `parent`'s own points, at scale 1.
engine::Sprite* addLocalPicture(engine::Node* parent, const std::string& file, engine::Vec2 at);

// A particle system from a plist at design point (x, y), not yet added to a parent; it emits
// from the start unless stopped.
engine::ParticleSystem* particlesAt(const std::string& file, float x, float y,
                                    ScaleForm form = ScaleForm::Uniform);
engine::ParticleSystem* addParticles(engine::Node* parent, const std::string& file, float x,
                                     float y, int z = 0);
// A burst or a sprinkle that waits for its moment: added at z-order 100 with global z-order
// 100, so it draws over every node of global z-order 0, and stopped until it is restarted.
engine::ParticleSystem* addParticlesOnTop(engine::Node* parent, const std::string& file, float x,
                                          float y);
