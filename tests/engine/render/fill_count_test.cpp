// Fill counts: the pixels each quad fills within its clip, counted blended or opaque, into the
// frame or into a render target, including targets drawn between frames.
#include "tests/support/GLFixture.h"

#include "engine/fx/RenderTexture.h"
#include "engine/render/FillArea.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <cmath>

using namespace engine;

namespace {

Quad box(float x0, float y0, float x1, float y1) {
    Quad q;
    q.bl.x = x0, q.bl.y = y0;
    q.br.x = x1, q.br.y = y0;
    q.tl.x = x0, q.tl.y = y1;
    q.tr.x = x1, q.tr.y = y1;
    return q;
}

// A square of side `side` around (cx, cy), turned by 45 degrees.
Quad diamond(float cx, float cy, float side) {
    const float r = side / std::sqrt(2.0f);
    Quad q;
    q.bl.x = cx, q.bl.y = cy - r;
    q.br.x = cx + r, q.br.y = cy;
    q.tl.x = cx - r, q.tl.y = cy;
    q.tr.x = cx, q.tr.y = cy + r;
    return q;
}

constexpr PixelRect kFrame{0, 0, 640, 1136};

} // namespace

TEST(FillArea, IsTheQuadsAreaWithinTheClip) {
    struct Case {
        const char* name;
        Quad quad;
        PointsToPixels map;
        PixelRect clip;
        double pixels;
    } cases[] = {
        {"inside", box(10, 10, 110, 60), {}, kFrame, 5000},
        {"half off the left edge", box(-50, 0, 50, 60), {}, kFrame, 3000},
        {"over every edge", box(-10, -10, 700, 1200), {}, kFrame, 640.0 * 1136},
        {"outside", box(700, 10, 800, 60), {}, kFrame, 0},
        {"turned", diamond(300, 300, 10), {}, kFrame, 100},
        {"turned, its right corner cut at its middle",
         diamond(300, 300, 10),
         {},
         {0, 0, 300, 1136},
         50},
        {"two pixels a point", box(10, 10, 110, 60), {2, 2, 0, 0}, kFrame, 20000},
        {"a letterboxed frame's origin", box(0, 0, 100, 50), {1, 1, 0, 30}, {0, 30, 640, 40}, 4000},
        {"flat", box(10, 10, 10, 60), {}, kFrame, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(clippedArea(c.quad, c.map, c.clip), c.pixels, 0.01) << c.name;
}

using FillCounts = GLFixture;

TEST_F(FillCounts, SplitBlendedFromOpaqueAndTheFrameFromTargets) {
    Node* root = Node::create();
    Sprite* background = Sprite::createWithTexture(solidTexture(640, 1136, {0, 0, 255, 255}));
    background->setPosition(320, 568);
    root->addChild(background);
    // Half of it is off the frame's left edge.
    Sprite* half = Sprite::createWithTexture(solidTexture(100, 60, {255, 0, 0, 128}));
    half->setPosition(0, 300);
    root->addChild(half);
    RenderTexture* canvas = RenderTexture::create(200, 100);
    canvas->setPosition(320, 568);
    root->addChild(canvas);
    Sprite* painted = Sprite::createWithTexture(solidTexture(40, 10, {0, 255, 0, 128}));
    painted->setPosition(320, 568);
    root->addChild(painted);
    // Drawn into the canvas during the frame, as the frame's own target.
    canvas->begin();
    canvas->drawNode(painted);
    canvas->end();
    drawOnly(root);
    const RenderStats& stats = renderer().getStats();
    EXPECT_NEAR(stats.opaquePixels, 640.0 * 1136, 0.5);
    // The half sprite, the painted one on the frame and the canvas's own quad.
    EXPECT_NEAR(stats.blendedPixels, 3000 + 400 + 200 * 100, 0.5);
    EXPECT_NEAR(stats.targetBlendedPixels, 400, 0.5);
    EXPECT_EQ(stats.targetOpaquePixels, 0);
}

TEST_F(FillCounts, ATargetDrawnBetweenFramesCountsInTheNext) {
    Node* root = Node::create();
    RenderTexture* canvas = RenderTexture::create(200, 100);
    canvas->setPosition(320, 568);
    root->addChild(canvas);
    Sprite* painted = Sprite::createWithTexture(solidTexture(40, 10, {0, 255, 0, 255}));
    painted->setPosition(320, 568);
    painted->setVisible(false);
    root->addChild(painted);
    runWith(root);
    step();
    painted->setVisible(true);
    canvas->begin();
    canvas->drawNode(painted);
    canvas->end();
    painted->setVisible(false);
    step();
    EXPECT_NEAR(renderer().getStats().targetOpaquePixels, 400, 0.5);
    step();
    EXPECT_EQ(renderer().getStats().targetOpaquePixels, 0) << "counted once";
}
