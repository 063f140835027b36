// The back-key test every screen's key handler starts with.
#include "game/base/BackKey.h"

#include "engine/input/KeyCode.h"

bool takeBackKey(engine::Layer* layer, int keyCode) {
    if (keyCode != engine::KeyCode::kBack) return false;
    layer->setKeyboardEnabled(false);
    return true;
}
