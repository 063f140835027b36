// Leaving a screen: the next screen's scene, brought in through a fade through black, built once
// the pictures it is made of are there.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

inline constexpr float kSceneFadeDuration = 1.0f;

// Replaces the running scene with the screen of that name (as its layer's typeName() says),
// made by `build`, through a fade of `duration` seconds (none at 0). Wherever the asset pack is
// whole it is built at once. A web page fetches its pack while the game plays: while a file of
// the screen's pictures is still on its way, the change is asked again each frame (the page
// holds the frames meanwhile), so the screen is never built from a picture that has not come.
// The latest change asked for replaces one still waiting.
void changeScreen(const std::string& screen, std::function<engine::Scene*()> build,
                  float duration = kSceneFadeDuration);
