// LayerColor: a node that fills its content rectangle with one colour.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};

class LayerColor : public Layer {
  public:
    // Full design frame when width and height are 0.
    static LayerColor* create(Color4B color, float width = 0, float height = 0);
    std::string typeName() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    LayerColor() = default;
};

} // namespace engine
