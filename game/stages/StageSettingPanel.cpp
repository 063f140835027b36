// Adding the settings panel over a stage.
#include "game/stages/StageSettingPanel.h"

#include "game/base/DesignScale.h"
#include "game/screens/SettingPanel.h"

namespace {

// Creates a settings panel, attaches it over a stage and returns it, or returns null with the
// stage untouched when creation fails.
constexpr int kPanelZ = 100;

} // namespace

SettingPanel* addSettingPanel(engine::Node* stage) {
    SettingPanel* panel = SettingPanel::create();
    if (!panel) return nullptr;
    stage->addChild(panel, kPanelZ);
    panel->setPosition(designPoint(-330, 570));
    return panel;
}
