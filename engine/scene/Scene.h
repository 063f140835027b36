// Scene: the root of a drawn tree, the size of the design frame, placed by its corner.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    std::string typeName() const override { return "Scene"; }
    // The name traced for this scene: its own name if set, else the type of its first child.
    virtual std::string screenName() const;

  protected:
    Scene();
};

} // namespace engine
