// Tests of menus through real touches: a tap fires once, a drag off the item does not,
// hidden or disabled items (or items under a hidden parent) never fire, claimed touches are
// swallowed, and the picture looks of an item can change at run time.
#include "engine/ui/Menu.h"
#include "ui_fixture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::Vec2;

namespace {

// The item is 100 x 60 around this point, so it covers x 150..250 and y 270..330. kOutside is well
// clear of it, so a touch there can only reach what lies below the menu.
constexpr Vec2 kItemAt{200, 300};
constexpr Vec2 kOutside{500, 900};

engine::Sprite* look(int w, int h, engine::Color4B color) {
    return engine::Sprite::createWithTexture(GLFixture::solidTexture(w, h, color));
}

// A 100 x 60 item at kItemAt in a menu at (0, 0), counting its taps.
class MenuTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        item_ = MenuItemImage::create();
        item_->setNormalImage(look(100, 60, {0, 255, 0, 255}));
        item_->setSelectedImage(look(100, 60, {0, 0, 255, 255}));
        item_->setPosition(kItemAt);
        // This callback replaces nothing and counts into taps_; a test that sets its own callback
        // must count for itself.
        item_->setCallback([this](MenuItem* sender) {
            ++taps_;
            EXPECT_EQ(sender, item_);
        });
        menu_ = Menu::createWithArray({item_});
        menu_->setPosition(0, 0);
        holder_ = engine::Node::create();
        holder_->addChild(menu_);
    }
    // SetUp leaves holder_ out of the running scene, so a test can change the item or the menu
    // before calling this. Touches the menu does not claim show up in the probe's counters.
    void show() { runOverProbe(holder_); }

    // Plain pointers that hold no reference: once a test takes holder_ out of the scene, they must
    // not be followed any more.
    MenuItemImage* item_ = nullptr;
    Menu* menu_ = nullptr;
    engine::Node* holder_ = nullptr;
    int taps_ = 0;
};

TEST_F(MenuTest, TapOnTheItemFiresOnceAndIsSwallowed) {
    show();
    tap(kItemAt);
    EXPECT_EQ(taps_, 1);
    EXPECT_EQ(probeBegan_, 0);
    // This second tap proves that the probe does receive touches, which gives the zero above its
    // meaning.
    tap(kOutside);
    EXPECT_EQ(taps_, 1);
    EXPECT_EQ(probeBegan_, 1);
}

TEST_F(MenuTest, FiresOnlyWhenTheTouchEndsOverTheItemItBeganOn) {
    show();
    // Off and not back: nothing.
    swipe(kItemAt, kOutside, 5);
    step();
    EXPECT_EQ(taps_, 0);
    // Off and back again: the tap completes.
    down(kItemAt);
    step();
    move(kOutside);
    step();
    // This is (210, 305), still within the item, so the release need not hit the exact point of
    // the press.
    move(kItemAt + Vec2(10, 5));
    step();
    up(kItemAt + Vec2(10, 5));
    step();
    EXPECT_EQ(taps_, 1);
    // Began outside, ended on the item: not a tap of it.
    swipe(kOutside, kItemAt, 5);
    step();
    EXPECT_EQ(taps_, 1);
}

TEST_F(MenuTest, ShowsTheSelectedLookOnlyWhileTheFingerIsOverTheItem) {
    show();
    // Reads the pixel anew at each call, so a step() has to come between a touch and the check for
    // the new look to be drawn.
    const auto at = [this] { return pixelAt(kItemAt.x, kItemAt.y); };
    EXPECT_TRUE(colorNear(at(), {0, 255, 0, 255}));
    down(kItemAt);
    step();
    EXPECT_TRUE(colorNear(at(), {0, 0, 255, 255}));
    move(kOutside);
    step();
    EXPECT_TRUE(colorNear(at(), {0, 255, 0, 255}));
    move(kItemAt);
    step();
    EXPECT_TRUE(colorNear(at(), {0, 0, 255, 255}));
    up(kItemAt);
    step();
    EXPECT_TRUE(colorNear(at(), {0, 255, 0, 255}));
}

struct BlockedCase {
    const char* name;
    // A plain function pointer, so the lambdas in the case list cannot capture; they get all three
    // nodes and each changes just one.
    void (*block)(MenuItemImage* item, Menu* menu, engine::Node* holder);
    friend void PrintTo(const BlockedCase& c, std::ostream* os) { *os << c.name; }
};

class MenuBlocked : public MenuTest, public testing::WithParamInterface<BlockedCase> {};

TEST_P(MenuBlocked, NeverFiresAndLetsTheTouchThrough) {
    // The block is in place before the first touch, so the menu must not claim it and the probe
    // sees it begin once.
    GetParam().block(item_, menu_, holder_);
    show();
    tap(kItemAt);
    EXPECT_EQ(taps_, 0);
    EXPECT_EQ(probeBegan_, 1);
}

// The same blocks arriving while the finger is down stop the tap as well.
TEST_P(MenuBlocked, BlockedDuringThePressDoesNotFire) {
    show();
    down(kItemAt);
    step();
    // The press came while the item was still free to claim it, so the state has to be looked at
    // again on release. The probe's count is not checked here for that reason.
    GetParam().block(item_, menu_, holder_);
    up(kItemAt);
    step();
    EXPECT_EQ(taps_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, MenuBlocked,
    testing::Values(BlockedCase{"HiddenItem", [](MenuItemImage* i, Menu*,
                                                 engine::Node*) { i->setVisible(false); }},
                    BlockedCase{"DisabledItem", [](MenuItemImage* i, Menu*,
                                                   engine::Node*) { i->setEnabled(false); }},
                    BlockedCase{"HiddenMenu", [](MenuItemImage*, Menu* m,
                                                 engine::Node*) { m->setVisible(false); }},
                    BlockedCase{"HiddenParent", [](MenuItemImage*, Menu*,
                                                   engine::Node* h) { h->setVisible(false); }},
                    BlockedCase{"DisabledMenu", [](MenuItemImage*, Menu* m,
                                                   engine::Node*) { m->setEnabled(false); }}),
    [](const testing::TestParamInfo<BlockedCase>& info) { return info.param.name; });

TEST_F(MenuTest, TheFrontItemTakesTheTouchWhereItemsOverlap) {
    int backTaps = 0;
    MenuItemImage* back = MenuItemImage::create();
    back->setNormalImage(look(100, 60, {255, 0, 0, 255}));
    back->setPosition(kItemAt);
    back->setCallback([&](MenuItem*) { ++backTaps; });
    // Both items have the same place and size, so only the z of -1 puts this one behind item_.
    // Hiding item_ later lets the same tap reach it.
    menu_->addChild(back, -1);
    show();
    tap(kItemAt);
    EXPECT_EQ(taps_, 1);
    EXPECT_EQ(backTaps, 0);
    item_->setVisible(false);
    tap(kItemAt);
    EXPECT_EQ(backTaps, 1);
}

TEST_F(MenuTest, TheNormalLookCanBeReplacedAtRunTime) {
    show();
    // Holds a reference across the swap; without it the old picture could be freed when the item
    // lets go of it, and the getParent() check would read a dead object.
    engine::RefPtr<engine::Node> old(item_->getNormalImage());
    item_->setNormalImage(look(40, 40, {255, 255, 0, 255}));
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(item_->getContentSize(), engine::Size(40, 40));
    step();
    EXPECT_TRUE(colorNear(pixelAt(kItemAt.x, kItemAt.y), {255, 255, 0, 255}));
    // The touch area follows the new size: 30 points off centre is now outside.
    tap(kItemAt + Vec2(30, 0));
    EXPECT_EQ(taps_, 0);
    // At 40 points wide the item spans x 180..220, so this tap at 215 hits while the one at 230
    // missed.
    tap(kItemAt + Vec2(15, 0));
    EXPECT_EQ(taps_, 1);
}

TEST_F(MenuTest, ACallbackMayRemoveTheWholeMenu) {
    item_->setCallback([this](MenuItem*) {
        ++taps_;
        // The menu leaves the scene while it is still delivering this tap, so the menu and item
        // must outlive the callback that removes them.
        holder_->removeFromParent();
    });
    show();
    tap(kItemAt);
    EXPECT_EQ(taps_, 1);
    tap(kItemAt);
    EXPECT_EQ(taps_, 1);
    // Only the second tap reaches the probe: the first was claimed by the item before the menu
    // went away.
    EXPECT_EQ(probeBegan_, 1);
}

TEST_F(MenuTest, ItemsCreatedFromFilesFollowTheirPictures) {
    MenuItemImage* missing = MenuItemImage::create("no-such-picture.png", "");
    // A picture that cannot be loaded still leaves a normal image node, but one of zero size.
    EXPECT_NE(missing->getNormalImage(), nullptr);
    EXPECT_EQ(missing->getSelectedImage(), nullptr);
    EXPECT_EQ(missing->getContentSize(), engine::Size());
}

} // namespace
