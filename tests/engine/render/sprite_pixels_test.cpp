// Pixel tests of sprites on the headless view: placement through the letterbox fit, blending,
// flips, colour and opacity, local and global z-order.
#include "tests/support/CaseName.h"
#include "tests/support/GLFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// All four are fully opaque, so a sprite in one of them hides whatever lies under it and a probe
// can be compared with tolerance 0. Black is also the colour expected where nothing is drawn.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// The texture is w by h pixels and the unscaled sprite covers as many design points, centred on
// `at`: 40 x 20 at (100, 200) spans x 80..120 and y 190..210.
Sprite* solidSprite(int w, int h, Color4B color, Vec2 at) {
    Sprite* sprite = Sprite::createWithTexture(GLFixture::solidTexture(w, h, color));
    sprite->setPosition(at);
    return sprite;
}

// A texture whose four quadrants differ: top-left red, top-right green, bottom-left blue,
// bottom-right white (rows from the top, as pictures are stored).
Texture2D* quadrantTexture() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Here y counts down from the top row, unlike the scene's y, which grows upward. Texel
            // (5, 2) is green and texel (2, 5) is blue.
            const Color4B c =
                y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : Color4B{255, 255, 255, 255});
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return Texture2D::createWithImage(Image(8, 8, std::move(rgba)));
}

struct WindowCase {
    Size window;
    // GoogleTest finds this friend through the argument's type and prints a window as 640x1136
    // instead of as raw bytes.
    friend void PrintTo(const WindowCase& c, std::ostream* os) {
        *os << c.window.width << "x" << c.window.height;
    }
};

} // namespace

class SpritePlacement : public GLFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SpritePlacement, CoversItsDesignRectangleOnAnyWindow) {
    // The window size comes from the parameter, so the view has to be opened here before anything
    // is drawn. The 320x1136 window is much narrower for its height than the other two, which
    // makes the fit work with a different shape and not just another scale.
    openView(GetParam().window);
    // 40 x 20 points centred at (100, 200): x 80..120, y 190..210.
    runWith(solidSprite(40, 20, kRed, {100, 200}));
    step();
    // Probes are in design points, so one table serves every window. The inside ones near the
    // corners lie one point within the edges, such as (81, 191) against 80 and 190; the outside
    // ones lie two points beyond, such as 78 and 122.
    struct Probe {
        float x, y;
        bool inside;
    } probes[] = {{100, 200, true},  {81, 191, true},   {119, 209, true}, {78, 200, false},
                  {122, 200, false}, {100, 188, false}, {100, 212, false}};
    for (const Probe& p : probes)
        EXPECT_TRUE(colorNear(pixelAt(p.x, p.y), p.inside ? kRed : kBlack, 0))
            << "at (" << p.x << ", " << p.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Fitted, SpritePlacement,
                         ::testing::Values(WindowCase{{640, 1136}}, WindowCase{{1080, 1920}},
                                           WindowCase{{320, 1136}}),
                         PrintedName());

using SpritePixels = GLFixture;

// The sprites span x 80..120 and 100..140, so x = 90 shows red alone, 110 both, and 130 blue alone
// over the background. Child order puts blue on top.
TEST_F(SpritePixels, HalfTransparentSpriteBlendsOverTheOneBelow) {
    Node* root = Node::create();
    root->addChild(solidSprite(40, 40, kRed, {100, 100}));
    root->addChild(solidSprite(40, 40, {0, 0, 255, 128}, {120, 100}));
    runWith(root);
    step();
    EXPECT_TRUE(colorNear(pixelAt(90, 100), kRed, 0));
    // Blue at alpha 128 keeps 127/255 of the red below: 255 * 127 / 255 = 127 red, plus 128 blue.
    EXPECT_TRUE(colorNear(pixelAt(110, 100), {127, 0, 128, 255}));
    EXPECT_TRUE(colorNear(pixelAt(130, 100), {0, 0, 128, 255}));
}

// The unflipped case comes first and pins down which way up the picture is drawn; the other three
// are then read against it.
TEST_F(SpritePixels, FlipsMirrorThePicture) {
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, bottomRight;
    } cases[] = {{false, false, kRed, {255, 255, 255, 255}},
                 {true, false, kGreen, kBlue},
                 {false, true, kBlue, kGreen},
                 {true, true, {255, 255, 255, 255}, kRed}};
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
        sprite->setScale(10); // 80 x 80 points centred at (200, 200)
        sprite->setPosition(200, 200);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        drawOnly(sprite);
        // The sprite spans 160..240 on both axes and each quadrant is 40 points wide. With y
        // growing upward, (170, 230) is in the top left quadrant, ten points from its outer edges,
        // and (230, 170) is in the bottom right, so neither probe is near a colour border.
        EXPECT_TRUE(colorNear(pixelAt(170, 230), c.topLeft, 0)) << c.flipX << c.flipY;
        EXPECT_TRUE(colorNear(pixelAt(230, 170), c.bottomRight, 0)) << c.flipX << c.flipY;
    }
}

// The texture is white, so the result over black is the tint times opacity / 255: green at opacity
// 64 gives 64, and opacity 0 leaves the background.
TEST_F(SpritePixels, ColourAndOpacityTint) {
    struct Case {
        Color3B color;
        uint8_t opacity;
        Color4B expected;
    } cases[] = {{Color3B::white(), 255, {255, 255, 255, 255}},
                 {Color3B::white(), 128, {128, 128, 128, 255}},
                 {{255, 0, 0}, 255, kRed},
                 {{0, 255, 0}, 64, {0, 64, 0, 255}},
                 {Color3B::white(), 0, kBlack}};
    for (const Case& c : cases) {
        Sprite* sprite = solidSprite(20, 20, {255, 255, 255, 255}, {50, 50});
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        drawOnly(sprite);
        // Without the cast the uint8_t opacity would be printed as a character.
        EXPECT_TRUE(colorNear(pixelAt(50, 50), c.expected, 1)) << int(c.opacity);
    }
}

TEST_F(SpritePixels, LocalZOrderPutsHigherOnTop) {
    Node* root = Node::create();
    Sprite* red = solidSprite(40, 40, kRed, {100, 100});
    Sprite* green = solidSprite(40, 40, kGreen, {100, 100});
    // Red is added first with the higher z, so insertion order alone would leave green on top and
    // fail the first check.
    root->addChild(red, 2);
    root->addChild(green, 1);
    drawOnly(root);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), kRed, 0));
    // Red drops below green's 1 while both are already in the tree, so a changed z has to take
    // effect without adding the child again.
    red->setLocalZOrder(0);
    drawOnly(root);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), kGreen, 0));
}

TEST_F(SpritePixels, GlobalZOrderSortsBeforeTheTree) {
    // The tree draws green (in a later parent, higher z) above red; a global z lifts red
    // over everything with the default 0, and the order among equal global z stays the tree's.
    Node* root = Node::create();
    Node* back = Node::create();
    Node* front = Node::create();
    root->addChild(back, 0);
    root->addChild(front, 5);
    Sprite* red = solidSprite(40, 40, kRed, {100, 100});
    Sprite* green = solidSprite(40, 40, kGreen, {100, 100});
    Sprite* blue = solidSprite(40, 40, kBlue, {300, 100});
    // Despite its name this sprite is green. With the blue one under it, it forms a control pair
    // at x = 300 whose global z stays 0 throughout.
    Sprite* blueOver = solidSprite(40, 40, kGreen, {300, 100});
    back->addChild(red);
    back->addChild(blue);
    front->addChild(green);
    front->addChild(blueOver);
    drawOnly(root);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), kGreen, 0));
    // Red now outranks green although its parent has the lower local z, while the control pair
    // must keep its tree order.
    red->setGlobalZOrder(1);
    drawOnly(root);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), kRed, 0));
    EXPECT_TRUE(colorNear(pixelAt(300, 100), kGreen, 0));
    // The opposite direction: green goes below the default while red returns to 0, so red wins
    // only if negative values sort before 0.
    green->setGlobalZOrder(-1);
    red->setGlobalZOrder(0);
    drawOnly(root);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), kRed, 0));
}
