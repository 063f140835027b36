// Scene: a design-frame-sized root placed by its bottom-left corner.
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

// Builds a tree root sized to the Director's window size, which must therefore be set before a
// scene is constructed. Ownership passes to the autorelease pool in create, so a caller keeping
// the scene retains it.
Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
}

Scene* Scene::create() {
    Scene* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

std::string Scene::screenName() const {
    if (!getName().empty()) return getName();
    const std::vector<Node*>& children = getChildren();
    return children.empty() ? typeName() : children.front()->typeName();
}

} // namespace engine
