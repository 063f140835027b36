// The next button's making and its press.
#include "game/kit/NextButton.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/kit/BoxTest.h"
#include "game/kit/ButtonEffects.h"
#include "game/kit/Placement.h"

// Makes the button hidden with its pulse already started, so a stage only has to make it visible.
engine::Sprite* addNextButton(engine::Node* stage) {
    engine::Sprite* button = addPicture(stage, "next_btn.png", 585, 1080);
    button->setVisible(false);
    button->setTag(0);
    button->runAction(pulse());
    return button;
}

bool nextButtonHit(const engine::Sprite* button, engine::Vec2 point) {
    // Hiding does not shrink the box, so visibility is tested too.
    return boxContains(button, point) && button->isVisible();
}

void pressNextButton(engine::Sprite* button) {
    // The endless pulse must stop before the single squeeze runs.
    stillButton(button);
    button->runAction(engine::Sequence::create(squeeze(), engine::Hide::create()));
}
