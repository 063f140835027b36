// Layer: full-frame size and the keyboard handling switch.
#include "engine/scene/Layer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"

#include <new>

namespace engine {

// Makes a node the size of the Director's win size and lets it hold one keyboard listener.
// setKeyboardListener manages only the reference, while setKeyboardEnabled does the registering
// with the dispatcher and then stores what it registered. A layer from create() belongs to the
// autorelease pool until something else retains it.
Layer* Layer::create() {
    auto* layer = new (std::nothrow) Layer();
    if (!layer) return nullptr;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Layer::~Layer() {
    setKeyboardListener(nullptr);
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Read once, so a later change of the win size does not resize the layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setKeyboardListener(EventListenerKeyboard* listener) {
    if (listener == keyboardListener_) return;
    if (listener) listener->retain();
    // Null is accepted and simply lets go of the old listener, as the destructor does.
    if (keyboardListener_) keyboardListener_->release();
    keyboardListener_ = listener;
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == keyboardEnabled_) return;
    keyboardEnabled_ = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (keyboardListener_) dispatcher->removeEventListener(keyboardListener_);
    if (!enabled) return;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](int keyCode, Event* event) { onKeyPressed(keyCode, event); };
    listener->onKeyReleased = [this](int keyCode, Event* event) { onKeyReleased(keyCode, event); };
    // The listener is tied to this node, so Node's cleanup and destructor remove it by target
    // before its captured pointer could outlive the layer.
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    setKeyboardListener(listener);
}

void Layer::onKeyPressed(int, Event*) {}

void Layer::onKeyReleased(int, Event*) {}

} // namespace engine
