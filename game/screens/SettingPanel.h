// SettingPanel: the fold-out menu over every cooking stage. The settings button unfolds the
// home, sound and share buttons to its right and folds them back; home leads to the home
// screen, sound switches music and effects together, share hands a screenshot of the stage to
// the host's share sheet. It also carries the stage's back key, and `penal_open` unfolds it
// without a tap and makes the home button pulse.
#pragma once

#include "engine/scene/Layer.h"
#include "game/base/ScreenFactory.h"

#include <string>

namespace engine {
class Event;
class Menu;
class MenuItem;
class MenuItemImage;
} // namespace engine

class SettingPanel : public engine::Layer, public ScreenFactory<SettingPanel> {
  public:
    // The screen's own create, not the plain layer's.
    using ScreenFactory<SettingPanel>::create;

    bool init() override;
    std::string typeName() const override { return "SettingPanel"; }
    void onKeyReleased(int keyCode, engine::Event* event) override;

    // Every button's tap: the sender's tag says which.
    void settingAction(engine::MenuItem* sender);
    void enablePanel();
    // The settings button stays enabled.
    void disablePanel();
    void navigationLevel();
    void jellyEffect(engine::MenuItem* button);
    void afterCaptured(bool succeed, const std::string& outputFile);
    void penal_open();
    void level_btn_effect();
    void enableKeypad();

    // Settings, home, sound, share; owned by the menu.
    engine::MenuItemImage* settingButtons[4] = {};
    engine::Menu* settingMenu = nullptr;
    // 0 folded, 1 unfolded.
    int isPanelOpen = 0;

  private:
    void leaveForHome(float fade);
    void unfold();
    void fold();
    // Buttons 1 to 3 move out from where they stand, `spacing` picture widths apart.
    void spreadButtons(float spacing);
    // Cancels a pending "enablePanel" and schedules it again after `delay`.
    void rearmPanel(float delay);

    void homeTapped();
    void soundTapped();
    void shareTapped();
};
