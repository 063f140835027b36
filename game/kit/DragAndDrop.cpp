// Following the finger, the landing square and the glide back.
#include "game/kit/DragAndDrop.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "game/base/DesignScale.h"

// Moves a dragged picture and tests its landing; finger and target box must be in the same space.
void followFinger(engine::Node* dragged, engine::Vec2 finger) {
    dragged->setPosition(finger);
}

bool landsOn(engine::Vec2 finger, const engine::Node* target) {
    // The square extends from the finger towards larger x and y only.
    const engine::Rect square(finger, {designX(kLandingSide), designY(kLandingSide)});
    return square.intersectsRect(target->getBoundingBox());
}

engine::FiniteTimeAction* glideBack(engine::Vec2 to) {
    return engine::MoveTo::create(kGlideBackTime, to);
}
