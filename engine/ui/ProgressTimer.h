// ProgressTimer: shows part of a sprite's picture as a bar. The percentage (0 to 100) says
// how much; the midpoint says where the bar grows from and the bar change rate along which
// axes it grows: midpoint (0, 0) with rate (1, 0) fills from the left edge to the right.
// The picture is cut, not squeezed: the quad and its texture coordinates are clipped alike.
// The bar is its only type: there is no radial one.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
  public:
    enum class Type { Bar };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    std::string typeName() const override { return "ProgressTimer"; }

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    // 1 on an axis grows the bar along it; 0 shows that axis whole.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return rate_; }
    Sprite* getSprite() const { return sprite_; }

    // The shown part in the picture's unit square (0, 0 bottom-left, 1, 1 top-right).
    Rect shownFraction() const;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    ProgressTimer() = default;

  private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::Bar;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

} // namespace engine
