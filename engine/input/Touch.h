// Touch: one finger from the moment it goes down until it is lifted or cancelled. Locations
// are kept in view pixels (origin top-left) as the platform reports them; the design-frame
// versions go through the Director's conversion each time they are asked for.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    // Autoreleased, like every engine object; the finger starts at `viewPoint`.
    static Touch* create(int id, Vec2 viewPoint);

    int getId() const { return id_; }
    // The finger moved: the current location becomes the previous one.
    void moveTo(Vec2 viewPoint);

    Vec2 getLocationInView() const { return location_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getStartLocationInView() const { return start_; }
    // The same points in the design frame (origin bottom-left).
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    // Movement since the previous location, in the design frame.
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

  private:
    Touch(int id, Vec2 viewPoint)
        : id_(id), location_(viewPoint), previous_(viewPoint), start_(viewPoint) {}

    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace engine
