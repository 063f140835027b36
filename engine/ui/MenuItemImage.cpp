// MenuItemImage: the item's looks as child sprites, one shown at a time.
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

// Up to two child nodes serve as the item's looks, and only their visibility changes with a press.
// Both setters swap the child through replaceLook, and a new look or a change of selection ends in
// showLook, which works out both visibilities again.
MenuItemImage* MenuItemImage::create() {
    auto* item = new MenuItemImage();
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    MenuItemImage* item = create();
    item->setNormalImage(Sprite::create(normalFile));
    if (!selectedFile.empty()) item->setSelectedImage(Sprite::create(selectedFile));
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::setNormalImage(Node* image) {
    replaceLook(normal_, image);
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    showLook();
}

void MenuItemImage::setSelectedImage(Node* image) {
    replaceLook(selected_, image);
    showLook();
}

void MenuItemImage::replaceLook(Node*& slot, Node* image) {
    // Without this check, setting the current look again would remove the node and then add it
    // back.
    if (slot == image) return;
    if (slot) removeChild(slot);
    slot = image;
    if (!image) return;
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showLook();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showLook();
}

void MenuItemImage::showLook() {
    // With no selected look this stays false, so the normal one remains visible during a press.
    const bool pressed = isSelected() && selected_;
    if (normal_) normal_->setVisible(!pressed);
    if (selected_) selected_->setVisible(pressed);
}

} // namespace engine
