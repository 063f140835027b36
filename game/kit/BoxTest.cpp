// The bounding-box hit test.
#include "game/kit/BoxTest.h"

#include "engine/scene/Node.h"

bool boxContains(const engine::Node* node, engine::Vec2 point) {
    return node->getBoundingBox().containsPoint(point);
}
