// The settings panel every stage lays over itself: created in the stage's init, added at
// z-order 100 and placed at (-330, 570) in the design frame. Null when the panel cannot be made.
#pragma once

namespace engine {
class Node;
}
class SettingPanel;

SettingPanel* addSettingPanel(engine::Node* stage);
