// The hit test of every touch handler: does a node's bounding box, in its parent's space,
// hold the point? A node at scale 0 has an empty box, which holds no point, not even its own
// corner, so pictures hidden by scale 0 are never hit.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

bool boxContains(const engine::Node* node, engine::Vec2 point);
