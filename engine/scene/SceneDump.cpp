// Walking the scene tree in drawing order, and its JSON form.
#include "engine/scene/SceneDump.h"

#include "engine/core/Trace.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StateHash.h"

#include <algorithm>

namespace engine {
namespace {

// Flattens a scene tree into a list of node descriptions in drawing order and writes that list as
// JSON. describeScene() lets walk() recurse through the tree, collecting one entry per node, then
// moves the scene to the front and orders the rest by global z. sceneJson() works only from the
// finished SceneInfo, so it needs no access to the live nodes. With SceneDetail::State, paths and
// boxes are left empty, which spares building strings and transforms.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A node is shown only if it and all its ancestors are visible: under a hidden parent, a visible
// child has visible true and shown false. The opacity is the node's own, without its parents'
// share.
NodeInfo describeNode(const Node* node, std::string path, bool parentShown, SceneDetail detail) {
    NodeInfo info;
    info.path = std::move(path);
    info.type = node->typeName();
    if (const auto* sprite = dynamic_cast<const Sprite*>(node))
        info.texture = baseName(sprite->getTextureFileName());
    info.tag = node->getTag();
    info.position = node->getPosition();
    info.z = node->getLocalZOrder();
    info.scale = {node->getScaleX(), node->getScaleY()};
    info.rotation = node->getRotation();
    info.opacity = node->getOpacity();
    info.visible = node->isVisible();
    info.shown = parentShown && info.visible;
    info.flipX = node->isFlippedX();
    info.actions = int(node->getNumberOfRunningActions());
    if (detail == SceneDetail::State) return info;
    const Size size = node->getContentSize();
    info.box = node->getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
    return info;
}

// Holds what the ordering needs beside the description: the global z to sort by and the node
// pointer to find the scene again.
struct Entry {
    NodeInfo info;
    float globalZ = 0;
    const Node* node = nullptr;
};

// As Node::visit queues them: children below zero, the node itself, then the other children.
void walk(const Node* node, const std::string& path, bool shown, SceneDetail detail,
          std::vector<Entry>& out) {
    const std::vector<Node*>& children = node->getChildren();
    // The root's path is empty, so its children get no leading slash: "Layer[0]", then
    // "Layer[0]/Sprite[2]".
    const std::string prefix = path.empty() ? "" : path + "/";
    NodeInfo self = describeNode(node, path, shown, detail);
    // Copied out because self is moved into the list before the second loop visits its children.
    const bool selfShown = self.shown;
    const auto child = [&](size_t i) {
        const std::string childPath =
            detail == SceneDetail::State
                ? ""
                : prefix + children[i]->typeName() + "[" + std::to_string(i) + "]";
        walk(children[i], childPath, selfShown, detail, out);
    };
    // getChildren() is sorted by local z, so one index serves both loops. With children at -1, 0
    // and 2, the order is child 0, the node, child 1, child 2.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        child(i);
    out.push_back({std::move(self), node->getGlobalZOrder(), node});
    for (; i < children.size(); ++i)
        child(i);
}

std::string number(double value) {
    return jsonNumber(value);
}

// The texture is written only when there is one, and the inherited shown flag is not written at
// all.
std::string nodeJson(const NodeInfo& n) {
    std::string json = "{\"path\":" + jsonQuote(n.path) + ",\"type\":" + jsonQuote(n.type);
    if (!n.texture.empty()) json += ",\"texture\":" + jsonQuote(n.texture);
    json += ",\"tag\":" + std::to_string(n.tag) + ",\"x\":" + number(n.position.x) +
            ",\"y\":" + number(n.position.y) + ",\"z\":" + std::to_string(n.z) +
            ",\"scaleX\":" + number(n.scale.x) + ",\"scaleY\":" + number(n.scale.y) +
            ",\"rotation\":" + number(n.rotation) + ",\"opacity\":" + std::to_string(n.opacity) +
            ",\"visible\":" + (n.visible ? "true" : "false") +
            ",\"flipX\":" + (n.flipX ? "true" : "false") +
            ",\"actions\":" + std::to_string(n.actions) + ",\"box\":[" + number(n.box.origin.x) +
            "," + number(n.box.origin.y) + "," + number(n.box.size.width) + "," +
            number(n.box.size.height) + "]}";
    return json;
}

} // namespace

SceneInfo describeScene(Scene* scene, SceneDetail detail) {
    SceneInfo info;
    if (!scene) return info;
    info.name = scene->screenName();
    info.play = playStateOf(scene);
    std::vector<Entry> entries;
    walk(scene, "", true, detail, entries);
    // The scene leads; the rest follow the renderer, which sorts by global z-order, stably.
    const auto self = std::find_if(entries.begin(), entries.end(),
                                   [scene](const Entry& e) { return e.node == scene; });
    // walk() adds the scene itself, so self is always found. Children below zero may precede it:
    // A, B, scene, C becomes scene, A, B, C, with the others keeping their order.
    std::rotate(entries.begin(), self, self + 1);
    const auto byGlobalZ = [](const Entry& a, const Entry& b) { return a.globalZ < b.globalZ; };
    // Most scenes keep every global z-order at 0: nothing to move then.
    if (!std::is_sorted(entries.begin() + 1, entries.end(), byGlobalZ))
        std::stable_sort(entries.begin() + 1, entries.end(), byGlobalZ);
    for (Entry& entry : entries)
        info.nodes.push_back(std::move(entry.info));
    return info;
}

std::string sceneJson(const SceneInfo& scene) {
    std::string json = "{\"scene\":" + jsonQuote(scene.name);
    // Both fields are absent when the scene offers no play state, so a reader can tell that from a
    // closed touch gate.
    if (scene.play)
        json += ",\"play_state\":" + jsonQuote(scene.play->state) +
                ",\"touch\":" + (scene.play->touch ? "true" : "false");
    json += ",\"hash\":" + jsonQuote(stateHashText(stateHash(scene))) + ",\"nodes\":[";
    // Puts each node on its own line, with a comma before every node but the first.
    for (size_t i = 0; i < scene.nodes.size(); ++i)
        json += (i ? ",\n" : "\n") + nodeJson(scene.nodes[i]);
    return json + "\n]}\n";
}

} // namespace engine
