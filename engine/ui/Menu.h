// Menu: holds menu items and turns touches into taps. A touch that begins on an item is
// claimed and swallowed; the item's callback runs when that touch ends over the same item.
// An item takes touches only while it, the menu and every ancestor are visible and it is
// enabled, checked when the touch begins and again when it ends. It follows one finger at a
// time: while one is on an item, the others pass it by.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

class Menu : public Node {
  public:
    // A menu at (0, 0) covering the design frame; items are added as children.
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    std::string typeName() const override { return "Menu"; }

    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item under a point of the design frame that would take a touch there, or null.
    MenuItem* itemForLocation(Vec2 location) const;

  protected:
    Menu() = default;
    bool init() override;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    bool isShownOnScreen() const;

    EventListenerTouchOneByOne* listener_ = nullptr;
    // The item the tracked touch began on; held so that removing it mid-touch is safe.
    RefPtr<MenuItem> tracked_;
    int trackedTouch_ = -1;
    bool enabled_ = true;
};

} // namespace engine
