// Leaving a screen: the next screen's scene, brought in through a fade through black.
#pragma once

namespace engine {
class Scene;
}

inline constexpr float kSceneFadeDuration = 1.0f;

void replaceWithFade(engine::Scene* next, float duration = kSceneFadeDuration);
