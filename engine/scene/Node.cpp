// Node: tree bookkeeping, transforms, running state, and the hand-off of actions, callbacks
// and listeners to the Director's services.
#include "engine/scene/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Keeps a tree of reference-counted nodes and passes entering, leaving, cleanup and drawing down
// through it. A parent holds one reference to each child, while parent_ is a plain pointer cleared
// whenever the child is let go. Actions, callbacks and listeners live in the Director's services
// under the node's address; onEnter resumes them, onExit pauses them and cleanup removes them.
// Children are sorted lazily by z order, and the counter here numbers each insertion so that equal
// z orders keep the order of adding.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

} // namespace

Node::Node() = default;

Node::~Node() {
    Director* director = Director::getInstance();
    // The services know this node by its address, so everything filed under it has to go before
    // the memory does.
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this, false);
    for (Node* child : children_) {
        // A child that someone else still retains lives on, and must not point at a freed parent.
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

uint8_t Node::getDisplayedOpacity() const {
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    // Multiplies up the tree until a parent does not cascade: 128 under a parent displayed at 128
    // gives 128 * 128 / 255 = 64.
    return uint8_t(unsigned(opacity_) * parent_->getDisplayedOpacity() / 255u);
}

void Node::setLocalZOrder(int z) {
    if (localZ_ == z) return;
    localZ_ = z;
    // Only marks the order as stale; the sort waits for the next getChildren, so many changes cost
    // one sort.
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZ) {
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("addChild: the child already has a parent; ignored");
        return;
    }
    if (child == this) {
        log("addChild: a node cannot be its own child; ignored");
        return;
    }
    insertChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZ);
}

void Node::insertChild(Node* child, int localZ) {
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    // Set only on insertion: changing the z order later keeps the number, while removing and
    // adding again moves the node behind its equals.
    child->arrival_ = nextArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    // Under a running parent the child enters at once; otherwise it enters along with the parent.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Taken out of the list first, so code run by onExit no longer finds it among the children.
    // The release comes last because it may delete the child.
    children_.erase(it);
    if (child->running_) child->onExit();
    // Without cleanup the actions and callbacks stay, paused by onExit, and go on when the node is
    // added to a running parent again.
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log("removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanupChild);
}

void Node::removeFromParentAndCleanup(bool cleanupNode) {
    if (parent_) parent_->removeChild(this, cleanupNode);
}

void Node::removeAllChildren() {
    // The list is emptied before any child is told, so a callback that adds or removes children
    // here cannot disturb the loop.
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        if (child->running_) child->onExit();
        child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::getChildByTag(int tag) const {
    // Searches the stored order without sorting; when several children share a tag, the first one
    // met is returned.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        // Children with z orders 1, 0, 0 added in that turn come out as second, third, first.
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // The position then names the bottom-left corner of the unscaled node, so the anchor offset is
    // added to find where the anchor lies.
    if (ignoreAnchor_) {
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise degrees in a y-up frame.
    const float radians = -rotation_ * float(M_PI) / 180.0f;
    // A rotation of 90 gives a sine of -1, which turns the x axis to point down: a clockwise
    // quarter turn.
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    AffineTransform t;
    t.a = cosR * scaleX_;
    t.b = sinR * scaleX_;
    t.c = -sinR * scaleY_;
    t.d = cosR * scaleY_;
    // Places the anchor exactly at (x, y), so scaling and rotation leave it fixed. With the anchor
    // at (50, 25), x = 50 and a scale of 2, tx is 50 - 100 = -50, and the node grows evenly to
    // both sides.
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, nearest first, so a point passes through the node's
    // own transform before its parents'. visit builds the same product from the top down.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    // In the parent's space, and without the children's extents.
    return getNodeToParentTransform().apply(Rect(0, 0, size_.width, size_.height));
}

void Node::onEnter() {
    // Set before the children enter, so a child added from here on by their onEnter enters too.
    running_ = true;
    resume();
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, false);
    for (Node* child : getChildren())
        child->onEnter();
}

void Node::onExit() {
    running_ = false;
    pause();
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, false);
    for (Node* child : getChildren())
        child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this, false);
    // Goes through the whole subtree but leaves it attached.
    for (Node* child : children_)
        child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("runAction: null action ignored");
        return nullptr;
    }
    // On a node that is not running the action is added paused, and onEnter sets it going. The
    // schedule methods pass the same flag.
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleOnce(std::function<void()> callback, float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->scheduleOnce(this, key, std::move(callback), delay,
                                                          !running_);
}

void Node::schedule(std::function<void(float)> callback, float interval, uint32_t repeat,
                    float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(callback), interval,
                                                      repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(this, key);
}

void Node::pause() {
    Director::getInstance()->getScheduler()->pauseTarget(this);
    Director::getInstance()->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    Director::getInstance()->getScheduler()->resumeTarget(this);
    Director::getInstance()->getActionManager()->resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, since the children are reached only from here.
    if (!visible_) return;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const std::vector<Node*>& children = getChildren();
    size_t i = 0;
    // The children are sorted, so those below zero come first and are drawn behind this node. The
    // index carries on after draw: z orders -1, 0, 3 give child -1, the node itself, then 0 and 3.
    for (; i < children.size() && children[i]->localZ_ < 0; ++i)
        children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, world);
}

// A plain node shows nothing itself and serves to group and move its children.
void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
