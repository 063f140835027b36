// Node: the scene graph's element. Position, anchor, size, scale, rotation, visibility,
// opacity, colour, z-order and tag; children kept in drawing order; transforms between
// spaces; running state; its actions and scheduled callbacks go through the Director.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

// A vertex's colour channels: the tint scaled by `opacity` (premultiplied), rounded.
struct VertexColor {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

constexpr VertexColor premultiplied(Color3B tint, unsigned opacity) {
    const auto scale = [opacity](unsigned channel) {
        return uint8_t((channel * opacity + 127) / 255);
    };
    return {scale(tint.r), scale(tint.g), scale(tint.b), uint8_t(opacity)};
}

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;
    // Repeat count of a callback that runs until it is unscheduled.
    static constexpr uint32_t kRepeatForever = 4294967295u;

    static Node* create();
    ~Node() override;

    // The class name shown in dumps and scene traces; screens override it with their own.
    virtual std::string typeName() const { return "Node"; }

    // Geometry ----------------------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * size_.width, anchor_.y * size_.height};
    }
    virtual void setContentSize(Size s) { size_ = s; }
    Size getContentSize() const { return size_; }
    // Scenes and layers sit with their bottom-left corner at their position.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The uniform scale; meaningful when x and y agree (returns x otherwise).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // Looks -------------------------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    // Opacity passed down to children only when a node asks for it.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    // Mirroring of a picture; nodes without one ignore it.
    virtual void setFlippedX(bool) {}
    virtual bool isFlippedX() const { return false; }
    virtual void setFlippedY(bool) {}
    virtual bool isFlippedY() const { return false; }

    // Order and identity ------------------------------------------------------------------
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Children ----------------------------------------------------------------------------
    // Every addChild ends in the two-argument one, so a node that keeps its children in an
    // inner node (a scroll view's container) overrides only that one.
    void addChild(Node* child);
    virtual void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    // Cleanup stops the child's actions and callbacks as it leaves.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    Node* getChildByTag(int tag) const;
    // Children in drawing order (local z, then order of arrival).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Transforms --------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const {
        return getNodeToParentTransform().inverse();
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Running state -----------------------------------------------------------------------
    bool isRunning() const { return running_; }
    // Entering resumes the node's actions and callbacks; exiting pauses them.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and drops callbacks of this node and all its children.
    virtual void cleanup();

    // Actions -----------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // Scheduled callbacks, keyed per node -------------------------------------------------
    // A key scheduled again while pending changes nothing; once run, the key is free.
    void scheduleOnce(std::function<void()> callback, float delay, const std::string& key);
    // interval 0 runs every frame; repeat counts the runs after the first (kRepeatForever).
    void schedule(std::function<void(float)> callback, float interval, uint32_t repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    void pause();
    void resume();

    // Drawing -----------------------------------------------------------------------------
    // Queues this node and its children: negative z children, the node, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Queues this node's own content with its node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

  protected:
    Node();
    // Base initialisation; layers and screens chain to it.
    virtual bool init() { return true; }
    void sortChildrenIfNeeded() const;

  private:
    void insertChild(Node* child, int localZ);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    int localZ_ = 0;
    float globalZ_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;
};

} // namespace engine
