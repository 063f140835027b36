// RenderTexture: nodes drawn into the canvas at their places in its parent's space, erased
// by a brush with the erasing blend, shown like a sprite at the view's own detail.
#include "tests/support/GLFixture.h"

#include "engine/fx/RenderTexture.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

class RenderTextureTest : public GLFixture {
  protected:
    // A blue background, then a content layer (shifted by `offset`) holding a full-frame
    // canvas at the frame's centre, the way a screen lays one over its picture.
    void build(Vec2 offset) {
        Layer* root = Layer::create();
        root->addChild(Sprite::createWithTexture(solidTexture(640, 1136, kBlue)));
        root->getChildren().front()->setPosition(320, 568);
        content = Layer::create();
        content->setPosition(offset);
        root->addChild(content);
        canvas = RenderTexture::create(640, 1136);
        canvas->setPosition(320, 568);
        content->addChild(canvas, 4);
        runWith(root);
    }

    // Draws a node of the content layer into the canvas, then hides it.
    void paint(Node* node) {
        canvas->begin();
        canvas->drawNode(node);
        canvas->end();
        node->setVisible(false);
    }

    Sprite* contentSprite(int w, int h, Color4B color, Vec2 at) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(w, h, color));
        sprite->setPosition(at);
        content->addChild(sprite, -20);
        return sprite;
    }

    Layer* content = nullptr;
    RenderTexture* canvas = nullptr;
};

} // namespace

TEST_F(RenderTextureTest, StartsTransparent) {
    build({});
    ASSERT_TRUE(canvas->isReady());
    step();
    EXPECT_TRUE(colorNear(pixelAt(320, 568), kBlue, 0));
}

TEST_F(RenderTextureTest, ShowsDrawnNodesWhereTheyStood) {
    for (Vec2 offset : {Vec2(0, 0), Vec2(50, -30)}) {
        build(offset);
        paint(contentSprite(100, 60, kRed, {200, 300}));
        step();
        const Vec2 at = Vec2(200, 300) + offset;
        EXPECT_TRUE(colorNear(pixelAt(at.x, at.y), kRed, 0)) << offset.x;
        EXPECT_TRUE(colorNear(pixelAt(at.x - 48, at.y + 28), kRed, 0)) << offset.x;
        EXPECT_TRUE(colorNear(pixelAt(at.x - 53, at.y), kBlue, 0)) << offset.x;
        EXPECT_TRUE(colorNear(pixelAt(at.x, at.y + 33), kBlue, 0)) << offset.x;
    }
}

// Drawn between frames, the canvas keeps what it holds when the next frame clears the bars
// of a letterboxed view: those are cleared in the view's framebuffer, not the canvas's.
TEST_F(RenderTextureTest, StaysClearBesideItsNodesInALetterboxedFrame) {
    openView({800, 1136});
    build({});
    paint(contentSprite(100, 60, kRed, {200, 300}));
    step();
    EXPECT_TRUE(colorNear(pixelAt(200, 300), kRed, 0));
    EXPECT_TRUE(colorNear(pixelAt(400, 700), kBlue, 0)) << "the canvas hides the background";
}

TEST_F(RenderTextureTest, ErasingBrushRemovesTheCanvasByItsAlpha) {
    struct Case {
        uint8_t brushAlpha;
        Color4B underBrush;
    } cases[] = {{255, kBlue}, {128, {127, 0, 128, 255}}, {0, kRed}};
    for (const Case& c : cases) {
        build({});
        paint(contentSprite(200, 200, kRed, {300, 500}));
        Sprite* brush = contentSprite(40, 40, {255, 255, 255, c.brushAlpha}, {300, 500});
        brush->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
        paint(brush);
        step();
        EXPECT_TRUE(colorNear(pixelAt(300, 500), c.underBrush)) << int(c.brushAlpha);
        // Beside the bite the food stays.
        EXPECT_TRUE(colorNear(pixelAt(350, 500), kRed, 0)) << int(c.brushAlpha);
    }
}

// Stripes one view pixel wide, at a view of twice the design frame: drawn through the canvas
// they come out as they do drawn straight, not blurred to the design frame's pixels.
TEST_F(RenderTextureTest, KeepsTheViewsPixelsPerPoint) {
    openView({1280, 2272});
    const auto frameWith = [this](bool throughCanvas) {
        build({});
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 64 * 64; ++i)
            rgba.insert(rgba.end(), {uint8_t(i % 2 ? 255 : 0), 0, 0, 255});
        Sprite* stripes =
            Sprite::createWithTexture(Texture2D::createWithImage(Image(64, 64, std::move(rgba))));
        stripes->setPosition(300, 500);
        stripes->setScale(0.5f);
        content->addChild(stripes, 4);
        if (throughCanvas) paint(stripes);
        step();
        return readFrame();
    };
    const Image straight = frameWith(false);
    const Image throughCanvas = frameWith(true);
    EXPECT_EQ(canvas->getContentSize(), Size(640, 1136));
    ASSERT_EQ(throughCanvas.width(), 1280);
    int differing = 0;
    for (int y = 0; y < straight.height(); ++y)
        for (int x = 0; x < straight.width(); ++x)
            for (int c = 0; c < 3; ++c)
                differing += std::abs(straight.pixel(x, y)[c] - throughCanvas.pixel(x, y)[c]) > 2;
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderTextureTest, ClearFillsTheWholeCanvas) {
    build({});
    paint(contentSprite(100, 100, kRed, {300, 500}));
    canvas->clear({0, 0, 0, 0});
    step();
    EXPECT_TRUE(colorNear(pixelAt(300, 500), kBlue, 0));
    canvas->clear({0, 1, 0, 1});
    step();
    EXPECT_TRUE(colorNear(pixelAt(10, 10), {0, 255, 0, 255}, 0));
}

TEST_F(RenderTextureTest, CanvasDrawnIntoDuringAFrameKeepsItsOrder) {
    // Begin and end inside a frame queue the target; what follows still reaches the screen.
    build({});
    Sprite* red = contentSprite(100, 100, kRed, {300, 500});
    renderer().beginFrame(kDesign);
    canvas->begin();
    canvas->drawNode(red);
    canvas->end();
    renderer().endFrame();
    red->setVisible(false);
    step();
    EXPECT_TRUE(colorNear(pixelAt(300, 500), kRed, 0));
}
