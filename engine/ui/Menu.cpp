// Menu: the one-by-one touch listener and the hit rules of its items.
#include "engine/ui/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// Four touch handlers, reached through one listener, share the state of a single press: the item
// it began on and the id of its touch. A touch that finds an item sets both; later events act only
// when their id matches, and an end or a cancel clears both. Each hit decision goes through
// itemForLocation, so visibility, enabling and stacking are judged afresh every time.
Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    menu->init();
    menu->autorelease();
    for (MenuItem* item : items)
        menu->addChild(item);
    return menu;
}

Menu::~Menu() {
    if (listener_) listener_->release();
}

bool Menu::init() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getWinSize());
    listener_ = EventListenerTouchOneByOne::create();
    // Balanced by the release in the destructor; the menu keeps its own reference besides whatever
    // the dispatcher holds.
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                          this);
    return true;
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForLocation(Vec2 location) const {
    if (!enabled_ || !isShownOnScreen()) return nullptr;
    const Vec2 local = convertToNodeSpace(location);
    const std::vector<Node*>& children = getChildren();
    // Front-most first: the reverse of drawing order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children of other types are passed over, so a decoration lying in front of an item does
        // not block it.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // One press at a time: a second finger is refused until the first has ended or been cancelled.
    if (tracked_) return false;
    MenuItem* item = itemForLocation(touch->getLocation());
    if (!item) return false;
    tracked_ = item;
    trackedTouch_ = touch->getId();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracked_ || touch->getId() != trackedTouch_) return;
    // Sliding onto a neighbouring item counts as off: only the item the touch began on can light
    // up again. Disabling the menu or the item mid-press has the same effect at the next move.
    const bool over = itemForLocation(touch->getLocation()) == tracked_.get();
    if (over != tracked_->isSelected()) over ? tracked_->selected() : tracked_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracked_ || touch->getId() != trackedTouch_) return;
    // The press is cleared before the callback can run, so the menu is already free for a new one,
    // and this local reference keeps the item alive after tracked_ lets go. Activation comes last,
    // because the callback may change the scene around the menu.
    RefPtr<MenuItem> item = tracked_;
    tracked_.reset();
    trackedTouch_ = -1;
    item->unselected();
    if (itemForLocation(touch->getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!tracked_ || touch->getId() != trackedTouch_) return;
    tracked_->unselected();
    tracked_.reset();
    trackedTouch_ = -1;
}

} // namespace engine
