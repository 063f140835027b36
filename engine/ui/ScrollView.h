// ScrollView: shows a window (the view size) onto a larger container (the content size)
// that the finger drags along the allowed directions. Dragging starts after a small
// threshold, keeps gliding after release and slows down, and the content springs back inside
// its bounds. Drawing is clipped to the view rectangle. Touches are not swallowed, so what
// lies under the view still gets them. Subclasses can veto moves through canMove(). One
// finger drags it; a second is not followed, and nothing zooms.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

class ScrollView : public Node {
  public:
    enum class Direction { Horizontal, Vertical, Both };

    // Distance in points a finger travels before the content starts to follow.
    static constexpr float kDragThreshold = 7;
    // Time the content takes to glide to an offset set with animation.
    static constexpr float kAnimationTime = 0.15f;

    static ScrollView* create(Size viewSize = {200, 200});
    ~ScrollView() override;
    std::string typeName() const override { return "ScrollView"; }

    // The window onto the content: the node's own (content) size, as for any node.
    void setViewSize(Size size) { setContentSize(size); }
    Size getViewSize() const { return getContentSize(); }
    // The size of what scrolls: the container's.
    void setContainerSize(Size size) { container_->setContentSize(size); }
    Size getContainerSize() const { return container_->getContentSize(); }
    Node* getContainer() const { return container_; }

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // Without bouncing the content never leaves its bounds; with it, it springs back.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }

    // The container's position: (0, 0) shows the content's bottom-left corner.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    // The range of offsets that keep the view filled with content.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isDragging() const { return dragging_; }
    // Gliding after a release or moving to an animated offset.
    bool isMoving() const { return motion_ != Motion::None; }

    // Children go into the container, so they scroll, whatever pointer addChild is called
    // through.
    using Node::addChild;
    void addChild(Node* child, int localZ) override { container_->addChild(child, localZ); }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void onEnter() override;

  protected:
    ScrollView() = default;
    bool init() override;
    // Asked before each move; returning false leaves the content where it is.
    virtual bool canMove() const { return true; }

  private:
    enum class Motion { None, Gliding, Animating };

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    Rect viewRectInWorld() const;
    Vec2 alongDirection(Vec2 delta) const;
    Vec2 clampOffset(Vec2 offset) const;
    void tick(float dt);
    void glide(float dt);
    void animate(float dt);
    void relocate();
    void setMotion(Motion motion);

    Node* container_ = nullptr;
    EventListenerTouchOneByOne* listener_ = nullptr;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;

    int touchId_ = -1;
    Vec2 touchPoint_;
    bool dragging_ = false;
    // Movement of the last drag step, carried on after release (points per 1/60 s).
    Vec2 scrollDistance_;

    Motion motion_ = Motion::None;
    Vec2 animationFrom_, animationTo_;
    float animationElapsed_ = 0;
};

} // namespace engine
