// MenuItem: a tappable node inside a Menu. It knows whether it takes taps (enabled), shows a
// highlighted look while a touch that began on it is over it (selected), and runs its
// callback when a tap completes on it.
#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem*)>;

    std::string typeName() const override { return "MenuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the callback when the item is enabled.
    virtual void activate();

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }

    // The area that takes touches, in the parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }

  protected:
    // Items are placed by their centre.
    MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
