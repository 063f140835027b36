// Touches on a screen: one all-at-once listener bound to the screen's own handlers, and the
// single point a handler works with (the first or the last touch, in the screen's node space).
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"

#include <optional>
#include <vector>

namespace engine {
class Node;
class Touch;
} // namespace engine

using TouchList = std::vector<engine::Touch*>;

// Binds began, moved and ended to the screen's onTouchesBegan / Moved / Ended (cancelled stays
// unset) and registers the listener with the screen's scene-graph priority.
template <typename Screen> engine::EventListenerTouchAllAtOnce* registerTouches(Screen* screen) {
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [screen](const TouchList& t, engine::Event* e) {
        screen->onTouchesBegan(t, e);
    };
    listener->onTouchesMoved = [screen](const TouchList& t, engine::Event* e) {
        screen->onTouchesMoved(t, e);
    };
    listener->onTouchesEnded = [screen](const TouchList& t, engine::Event* e) {
        screen->onTouchesEnded(t, e);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, screen);
    return listener;
}

// The touch's location, from view pixels through the GL frame into `node`'s space; none for an
// empty list.
std::optional<engine::Vec2> firstTouchPoint(const TouchList& touches, const engine::Node* node);
std::optional<engine::Vec2> lastTouchPoint(const TouchList& touches, const engine::Node* node);

// The debug line every touch-moved handler writes.
void logTouchMove(engine::Vec2 point);
