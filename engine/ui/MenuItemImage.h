// MenuItemImage: a menu item drawn with pictures: a normal look, and a selected look shown
// while the item is pressed (the normal one when none is given). Either look can be replaced
// at run time; the item takes the size of its normal look.
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemImage : public MenuItem {
  public:
    // An item with no pictures, to be given them later.
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = nullptr);
    std::string typeName() const override { return "MenuItemImage"; }

    // The new look replaces the old one, which leaves the item; null removes the look.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }

    void selected() override;
    void unselected() override;

  protected:
    MenuItemImage() = default;

  private:
    void replaceLook(Node*& slot, Node* image);
    void showLook();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
};

} // namespace engine
