// Touch locations and their design-frame conversions.
#include "engine/input/Touch.h"

#include "engine/scene/Director.h"

namespace engine {

// Creates touches and shifts their stored view points, converting to the design frame on each
// request so that no converted copy is kept.
Touch* Touch::create(int id, Vec2 viewPoint) {
    auto* touch = new Touch(id, viewPoint);
    touch->autorelease();
    return touch;
}

void Touch::moveTo(Vec2 viewPoint) {
    // Must come before the overwrite; start_ stays at the point of creation.
    previous_ = location_;
    location_ = viewPoint;
}

Vec2 Touch::getLocation() const {
    return Director::getInstance()->convertToGL(location_);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::getInstance()->convertToGL(previous_);
}

Vec2 Touch::getStartLocation() const {
    return Director::getInstance()->convertToGL(start_);
}

} // namespace engine
