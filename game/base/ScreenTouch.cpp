// The touch point of a screen's handlers.
#include "game/base/ScreenTouch.h"

#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace {

// Turns a list of touches into the one point a handler works with. The view location goes through
// the director's GL conversion before the node's own, since convertToNodeSpace is handed GL
// coordinates.
engine::Vec2 toNodeSpace(const engine::Touch* touch, const engine::Node* node) {
    engine::Vec2 gl = engine::Director::getInstance()->convertToGL(touch->getLocationInView());
    return node->convertToNodeSpace(gl);
}

} // namespace

std::optional<engine::Vec2> firstTouchPoint(const TouchList& touches, const engine::Node* node) {
    if (touches.empty()) return std::nullopt;
    return toNodeSpace(touches.front(), node);
}

std::optional<engine::Vec2> lastTouchPoint(const TouchList& touches, const engine::Node* node) {
    // This test has to come first: back() on an empty vector is undefined.
    if (touches.empty()) return std::nullopt;
    return toNodeSpace(touches.back(), node);
}

void logTouchMove(engine::Vec2 point) {
    engine::debugLog("x=%3.0f,y=%3.0f", point.x, point.y);
}
