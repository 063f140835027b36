// Tests of the scroll view through real touches: clipping to the view (pixels), dragging
// along its direction after the threshold, gliding and springing back inside the bounds,
// offsets with and without animation, the move veto, invisibility, and touches that still
// reach the layer under it.
#include "engine/ui/ScrollView.h"
#include "ui_fixture.h"
#include "engine/scene/Sprite.h"

#include <cmath>

using engine::ScrollView;
using engine::Vec2;

namespace {

constexpr Vec2 kViewAt{100, 200};
constexpr engine::Size kView{400, 300};
constexpr Vec2 kInside{300, 350};

// A scroll view whose moves a test can lock, as a game would veto them.
class LockableScrollView : public ScrollView {
  public:
    static LockableScrollView* create(engine::Size view) {
        auto* scroll = new LockableScrollView();
        scroll->init();
        scroll->setViewSize(view);
        scroll->autorelease();
        return scroll;
    }
    bool locked = false;

  protected:
    bool canMove() const override { return !locked; }
};

// A horizontal strip: 400 x 300 view at (100, 200) onto red content of 1200 x 300.
class ScrollViewTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        scroll_ = LockableScrollView::create(kView);
        scroll_->setPosition(kViewAt);
        scroll_->setContainerSize({1200, 300});
        scroll_->setDirection(ScrollView::Direction::Horizontal);
        content_ = engine::Sprite::createWithTexture(solidTexture(1200, 600, {255, 0, 0, 255}));
        content_->setAnchorPoint({0, 0});
        scroll_->addChild(content_);
    }
    void show() { runOverProbe(scroll_); }
    float offsetX() const { return scroll_->getContentOffset().x; }
    // Lets gliding and springing back finish.
    void settle() { step(240); }

    LockableScrollView* scroll_ = nullptr;
    engine::Sprite* content_ = nullptr;
};

TEST_F(ScrollViewTest, DrawsOnlyInsideTheViewRectangle) {
    show();
    step();
    EXPECT_TRUE(colorNear(pixelAt(kInside.x, kInside.y), {255, 0, 0, 255}));
    // Content lies beyond the view on the right and above it, but is clipped away.
    for (Vec2 p : {Vec2(600, 350), Vec2(300, 550), Vec2(510, 350), Vec2(300, 505)})
        EXPECT_TRUE(colorNear(pixelAt(p.x, p.y), {0, 0, 0, 255})) << p.x << ", " << p.y;
    EXPECT_TRUE(colorNear(pixelAt(495, 495), {255, 0, 0, 255}));
}

TEST_F(ScrollViewTest, ClippingFollowsTheViewWhenItMoves) {
    show();
    scroll_->setPosition(200, 200);
    step();
    EXPECT_TRUE(colorNear(pixelAt(580, 350), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(150, 350), {0, 0, 0, 255}));
}

TEST_F(ScrollViewTest, DragsAlongItsDirectionAfterTheThreshold) {
    show();
    // Within the threshold the content stays.
    down(kInside);
    step();
    move(kInside + Vec2(-5, 0));
    step();
    EXPECT_EQ(offsetX(), 0);
    // Beyond it the content follows the finger from there on, horizontally only.
    move(kInside + Vec2(-20, 30));
    step();
    move(kInside + Vec2(-120, 60));
    step();
    EXPECT_FLOAT_EQ(offsetX(), -100);
    EXPECT_EQ(scroll_->getContentOffset().y, 0);
    EXPECT_TRUE(scroll_->isDragging());
    up(kInside + Vec2(-120, 60));
    settle();
    EXPECT_LE(offsetX(), -100);
    EXPECT_FALSE(scroll_->isMoving());
}

TEST_F(ScrollViewTest, GlidesAfterReleaseThenStops) {
    show();
    swipe(kInside + Vec2(150, 0), kInside + Vec2(-150, 0), 10);
    const float released = offsetX();
    step(5);
    EXPECT_LT(offsetX(), released);
    EXPECT_TRUE(scroll_->isMoving());
    settle();
    const float rest = offsetX();
    step(10);
    EXPECT_EQ(offsetX(), rest);
    EXPECT_GE(rest, scroll_->minContainerOffset().x);
}

struct BoundsCase {
    const char* name;
    Vec2 from, to;
    float restX;
    friend void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }
};

class ScrollBounds : public ScrollViewTest, public testing::WithParamInterface<BoundsCase> {};

TEST_P(ScrollBounds, SpringsBackInsideTheBounds) {
    show();
    swipe(GetParam().from, GetParam().to, 8);
    settle();
    EXPECT_FLOAT_EQ(offsetX(), GetParam().restX);
    EXPECT_FALSE(scroll_->isMoving());
}

INSTANTIATE_TEST_SUITE_P(Drags, ScrollBounds,
                         testing::Values(BoundsCase{"PastTheStart", {120, 350}, {490, 350}, 0},
                                         // Three fast swipes would carry it far past the end; one
                                         // slow one is enough to leave the content inside.
                                         BoundsCase{"PastTheEnd", {490, 350}, {110, 350}, -800}),
                         [](const testing::TestParamInfo<BoundsCase>& info) {
                             return info.param.name;
                         });

TEST_F(ScrollViewTest, SpringsBackFromAnOffsetSetOutsideTheBounds) {
    scroll_->setContentOffset({-1000, 0});
    show();
    EXPECT_EQ(offsetX(), -1000);
    tap(kInside);
    settle();
    EXPECT_FLOAT_EQ(offsetX(), -800);
}

TEST_F(ScrollViewTest, ContentOffsetWithAndWithoutAnimation) {
    show();
    scroll_->setContentOffset({-300, 0});
    EXPECT_EQ(offsetX(), -300);
    scroll_->setContentOffset({-600, 0}, true);
    step(4);
    EXPECT_LT(offsetX(), -300);
    EXPECT_GT(offsetX(), -600);
    step(6);
    EXPECT_FLOAT_EQ(offsetX(), -600);
    EXPECT_FALSE(scroll_->isMoving());
}

TEST_F(ScrollViewTest, WithoutBounceTheContentNeverLeavesItsBounds) {
    scroll_->setBounceable(false);
    show();
    down(kInside);
    for (int i = 1; i <= 10; ++i) {
        step();
        move(kInside + Vec2(18.0f * float(i), 0));
        EXPECT_EQ(offsetX(), 0);
    }
    scroll_->setContentOffset({-5000, 0});
    EXPECT_EQ(offsetX(), -800);
}

TEST_F(ScrollViewTest, AVetoedMoveLeavesTheContentWhereItIs) {
    show();
    scroll_->locked = true;
    swipe(kInside, kInside + Vec2(-200, 0), 10);
    settle();
    EXPECT_EQ(offsetX(), 0);
    scroll_->locked = false;
    swipe(kInside, kInside + Vec2(-200, 0), 10);
    settle();
    EXPECT_LT(offsetX(), -100);
}

TEST_F(ScrollViewTest, IgnoresMovesWhileInvisible) {
    show();
    down(kInside);
    step();
    scroll_->setVisible(false);
    for (int i = 1; i <= 5; ++i) {
        move(kInside + Vec2(-40.0f * float(i), 0));
        step();
    }
    up(kInside + Vec2(-200, 0));
    settle();
    EXPECT_EQ(offsetX(), 0);
}

TEST_F(ScrollViewTest, TouchesStillReachTheLayerUnderIt) {
    show();
    swipe(kInside, kInside + Vec2(-200, 0), 10);
    EXPECT_EQ(probeBegan_, 1);
    EXPECT_EQ(probeMoved_, 10);
    EXPECT_LT(offsetX(), -100);
}

// However addChild is called, through the scroll view or through a plain node pointer, the
// child lands in the container and keeps its z and tag.
struct AddChildCase {
    const char* name;
    void (*add)(engine::Node* parent, engine::Node* child);
    int z, tag;
    friend void PrintTo(const AddChildCase& c, std::ostream* os) { *os << c.name; }
};

class ScrollAddChild : public ScrollViewTest, public testing::WithParamInterface<AddChildCase> {};

TEST_P(ScrollAddChild, PutsTheChildIntoTheContainer) {
    engine::Node* child = engine::Node::create();
    GetParam().add(scroll_, child);
    EXPECT_EQ(child->getParent(), scroll_->getContainer());
    EXPECT_EQ(child->getLocalZOrder(), GetParam().z);
    EXPECT_EQ(child->getTag(), GetParam().tag);
    EXPECT_EQ(scroll_->getChildren(), std::vector<engine::Node*>{scroll_->getContainer()});
}

INSTANTIATE_TEST_SUITE_P(
    Overloads, ScrollAddChild,
    testing::Values(AddChildCase{"ThroughNode",
                                 [](engine::Node* p, engine::Node* c) { p->addChild(c); }, 0,
                                 engine::Node::kInvalidTag},
                    AddChildCase{"ThroughNodeWithZ",
                                 [](engine::Node* p, engine::Node* c) { p->addChild(c, 3); }, 3,
                                 engine::Node::kInvalidTag},
                    AddChildCase{"ThroughNodeWithZAndTag",
                                 [](engine::Node* p, engine::Node* c) { p->addChild(c, 4, 9); }, 4,
                                 9},
                    AddChildCase{"ThroughScrollView",
                                 [](engine::Node* p, engine::Node* c) {
                                     static_cast<ScrollView*>(p)->addChild(c, 5, 7);
                                 },
                                 5, 7}),
    [](const testing::TestParamInfo<AddChildCase>& info) { return info.param.name; });

// The node's own size is the view, whatever pointer asks; the container has a size of its own.
TEST_F(ScrollViewTest, ContentSizeIsTheViewThroughAnyPointer) {
    engine::Node* node = scroll_;
    EXPECT_EQ(node->getContentSize(), kView);
    EXPECT_EQ(scroll_->getContainerSize(), engine::Size(1200, 300));
    node->setContentSize({500, 250});
    EXPECT_EQ(scroll_->getViewSize(), engine::Size(500, 250));
    EXPECT_EQ(scroll_->getContainerSize(), engine::Size(1200, 300));
    EXPECT_FLOAT_EQ(scroll_->minContainerOffset().x, -700);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewDoNotScroll) {
    show();
    swipe({300, 700}, {50, 700}, 10);
    settle();
    EXPECT_EQ(offsetX(), 0);
}

} // namespace
