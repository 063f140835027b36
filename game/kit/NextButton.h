// The next button that ends every stage: "next_btn.png" at (585, 1080), design scale, hidden,
// tag 0 and pulsing (pair form) from the start; a stage shows it when its work is done. A press
// stills the button, squeezes it once and hides it (the stage plays its own sound, if any);
// the stage then leaves through its `next_View`, 0.5 s later, under that name.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

inline constexpr float kNextViewDelay = 0.5f;

engine::Sprite* addNextButton(engine::Node* stage);
// The button is shown and its box holds the point.
bool nextButtonHit(const engine::Sprite* button, engine::Vec2 point);
void pressNextButton(engine::Sprite* button);

// Runs `stage->next_View()` once, kNextViewDelay after now.
template <typename Stage> void scheduleNextView(Stage* stage) {
    stage->scheduleOnce([stage] { stage->next_View(); }, kNextViewDelay, "next_View");
}
