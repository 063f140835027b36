// Scene replacement through the engine's fade transition.
#include "game/base/SceneChange.h"

#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"

void replaceWithFade(engine::Scene* next, float duration) {
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(duration, next));
}
