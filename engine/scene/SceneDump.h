// The running scene as data: every node in drawing order with its state and its box in the
// design frame. Headless runs write it as JSON and read it to find where to touch.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/PlayState.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

struct NodeInfo {
    std::string path; // "" for the scene, then "Type[index]" steps joined by '/'
    std::string type;
    std::string texture; // the picture's file name; empty for nodes without one
    int tag = 0;
    Vec2 position;
    int z = 0;
    Vec2 scale;
    float rotation = 0;
    int opacity = 255;
    bool visible = true;
    bool shown = true; // visible itself and every ancestor visible
    bool flipX = false;
    int actions = 0;
    Rect box; // in the design frame
};

struct SceneInfo {
    std::string name;
    // What the screen waits for, when it says.
    std::optional<PlayState> play;
    std::vector<NodeInfo> nodes;
};

// Full: every field; State: without the paths and boxes, which the state hash does not need
// and which cost most of the walk.
enum class SceneDetail { Full, State };

// The scene first, then its nodes in the order they are drawn.
SceneInfo describeScene(Scene* scene, SceneDetail detail = SceneDetail::Full);
// {"scene": NAME, "play_state": STATE, "touch": OPEN, "hash": its state hash, "nodes": [...]},
// one node a line; the play state and touch only for a screen that has them.
std::string sceneJson(const SceneInfo& scene);

} // namespace engine
