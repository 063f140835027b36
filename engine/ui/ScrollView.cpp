// ScrollView: container offset, drag tracking, gliding, spring-back and clipping.
#include "engine/ui/ScrollView.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Scrolling means moving the container, by a drag step, a glide or an animation. A touch accepted
// inside the view stops the current motion, and once past the threshold its moves shift the
// container. Releasing a drag starts a glide, which hands over to relocate; that either stops or
// animates back to the nearest offset in bounds. Glide and animation share one scheduled tick, and
// motion_ changes only in setMotion, which keeps state and schedule together.
const std::string kTickKey = "ScrollView::tick";
// Speed kept per 1/60 s while gliding, and the speed (points per 1/60 s) at which it ends.
constexpr float kDeceleration = 0.95f;
constexpr float kStopSpeed = 1.0f;
// How far, as a share of the view, gliding may carry the content past its bounds.
constexpr float kOvershoot = 0.2f;

} // namespace

ScrollView* ScrollView::create(Size viewSize) {
    ScrollView* view = new ScrollView();
    view->init();
    view->setViewSize(viewSize);
    view->autorelease();
    return view;
}

ScrollView::~ScrollView() {
    if (listener_) listener_->release();
}

// Must run before the view is used: addChild, the container size and the content offset all go
// through container_ without a null check.
bool ScrollView::init() {
    container_ = Node::create();
    container_->setAnchorPoint({0, 0});
    // Node's own two-argument addChild: the others would come back to this class's override.
    Node::addChild(container_, 0);
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    // A cancelled touch is handled as a release, so it frees touchId_ and a drag still glides out
    // and settles.
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                          this);
    return true;
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

Vec2 ScrollView::minContainerOffset() const {
    const Size view = getViewSize();
    const Size content = getContainerSize();
    // A view 200 wide over content 500 wide at scale 1 gives -300, where the right edges meet.
    // Content 150 wide would give 50, which is cut to 0, so small content stays at the origin.
    // Never exceeding 0 also keeps low <= high, which std::clamp requires.
    return {std::min(0.0f, view.width - content.width * container_->getScaleX()),
            std::min(0.0f, view.height - content.height * container_->getScaleY())};
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!bounceable_) offset = clampOffset(offset);
    if (!animated) {
        // Stops a glide or animation first, as its next tick would move the container away from
        // the new offset.
        setMotion(Motion::None);
        container_->setPosition(offset);
        return;
    }
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationElapsed_ = 0;
    setMotion(Motion::Animating);
}

void ScrollView::setMotion(Motion motion) {
    motion_ = motion;
    if (motion == Motion::None) {
        // Both motions run under the same key, so this ends either of them.
        unschedule(kTickKey);
        return;
    }
    schedule([this](float dt) { tick(dt); }, 0, Node::kRepeatForever, 0, kTickKey);
}

void ScrollView::onEnter() {
    Node::onEnter();
    // A cleanup on the way out drops the tick; a motion still under way resumes with it.
    if (motion_ != Motion::None) setMotion(motion_);
}

Rect ScrollView::viewRectInWorld() const {
    return getNodeToWorldTransform().apply(Rect({0, 0}, getViewSize()));
}

Vec2 ScrollView::alongDirection(Vec2 delta) const {
    if (direction_ == Direction::Horizontal) return {delta.x, 0};
    if (direction_ == Direction::Vertical) return {0, delta.y};
    return delta;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // An id of -1 means no finger is followed; a second finger is refused while one is.
    if (touchId_ >= 0) return false;
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    if (!viewRectInWorld().containsPoint(touch->getLocation())) return false;
    touchId_ = touch->getId();
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    dragging_ = false;
    // Clears the speed of the previous drag. If the finger lifts right after crossing the
    // threshold, the glide starts at zero speed and settles on its first tick.
    scrollDistance_ = {};
    setMotion(Motion::None);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isVisible() || !canMove()) return;
    if (touch->getId() != touchId_) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // Moves outside the view are ignored and touchPoint_ keeps the last point inside, so the first
    // step after coming back covers the whole distance between the two.
    if (!Rect({0, 0}, getViewSize()).containsPoint(point)) return;
    if (!dragging_) {
        if (touch->getLocation().distance(touch->getStartLocation()) < kDragThreshold) return;
        // The content starts following from here, without jumping by the threshold.
        dragging_ = true;
        touchPoint_ = point;
        return;
    }
    const Vec2 delta = alongDirection(point - touchPoint_);
    touchPoint_ = point;
    Vec2 offset = getContentOffset() + delta;
    // With bouncing on, the content follows the finger past its bounds and is brought back after
    // release.
    if (!bounceable_) offset = clampOffset(offset);
    container_->setPosition(offset);
    scrollDistance_ = delta;
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->getId() != touchId_) return;
    touchId_ = -1;
    if (!dragging_) {
        // The touch may have halted a glide or a spring-back while the content was out of bounds,
        // so it is settled even though nothing was dragged.
        relocate();
        return;
    }
    dragging_ = false;
    setMotion(Motion::Gliding);
}

void ScrollView::tick(float dt) {
    if (motion_ == Motion::Gliding)
        glide(dt);
    else if (motion_ == Motion::Animating)
        animate(dt);
}

void ScrollView::glide(float dt) {
    // Time in units of 1/60 s, so the glide hardly depends on the frame rate: a tick of 1/30 s
    // moves two steps' distance and keeps 0.95 squared, about 0.90, of the speed.
    const float frames = dt * 60;
    Vec2 offset = getContentOffset() + scrollDistance_ * frames;
    if (!bounceable_) offset = clampOffset(offset);
    container_->setPosition(offset);
    // From 10 points per 1/60 s, the speed falls to the stopping limit after 45 such steps, about
    // 0.75 s.
    scrollDistance_ = scrollDistance_ * std::pow(kDeceleration, frames);
    // Zero on an axis that is within bounds. In a view 200 wide, more than 40 points past the edge
    // ends the glide early.
    const Vec2 past = offset - clampOffset(offset);
    const Size view = getViewSize();
    const bool tooFar =
        std::fabs(past.x) > view.width * kOvershoot || std::fabs(past.y) > view.height * kOvershoot;
    const bool slow =
        std::fabs(scrollDistance_.x) <= kStopSpeed && std::fabs(scrollDistance_.y) <= kStopSpeed;
    if (tooFar || slow) relocate();
}

void ScrollView::animate(float dt) {
    animationElapsed_ += dt;
    // Capped at 1, so a long last frame ends on the target and not beyond it. After 0.05 s the
    // content is a third of the way.
    const float t = std::min(1.0f, animationElapsed_ / kAnimationTime);
    container_->setPosition(animationFrom_ + (animationTo_ - animationFrom_) * t);
    if (t >= 1) setMotion(Motion::None);
}

void ScrollView::relocate() {
    const Vec2 offset = getContentOffset();
    const Vec2 inside = clampOffset(offset);
    // Clamping returns an offset within bounds unchanged, so an exact comparison is enough here.
    if (inside == offset) {
        setMotion(Motion::None);
        return;
    }
    setContentOffset(inside, true);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    // The world transform is needed only for the clip rectangle; Node::visit is given the parent's
    // transform. Push and pop must enclose that visit, or the clip would miss the children or
    // reach nodes drawn later.
    renderer.pushScissor(world.apply(Rect({0, 0}, getViewSize())), getGlobalZOrder());
    Node::visit(renderer, parentToWorld);
    renderer.popScissor();
}

} // namespace engine
