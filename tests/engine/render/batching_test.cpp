// Batching: quads of one material share a draw call when nothing between them overlaps them;
// quads an unblended quad over the whole frame hides are not drawn; the counters and pixels
// prove it.
#include "tests/support/GLFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

struct BatchCase {
    const char* name;
    int sprites;
    // Which of the two textures and blends sprite i uses, and its global z.
    int (*texture)(int i);
    bool (*erasing)(int i);
    float (*globalZ)(int i);
    Vec2 (*at)(int i);
    uint32_t drawCalls, textureBinds;
    friend void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }
};

int first(int) {
    return 0;
}
int alternate(int i) {
    return i % 2;
}
int halves(int i) {
    return i < 500 ? 0 : 1;
}
bool never(int) {
    return false;
}
bool everyFourth(int i) {
    return i % 4 == 3;
}
float flat(int) {
    return 0;
}
// Alternating textures, but global z gathers each texture's sprites together.
float byTexture(int i) {
    return float(i % 2);
}
// Every sprite over every other.
Vec2 piled(int i) {
    return {float(100 + i % 4), float(100 + i % 4)};
}
// Each sprite on a cell of its own, 40 to a row, so that no run of one material spans two.
Vec2 apart(int i) {
    return {float(8 + (i % 40) * 12), float(8 + (i / 40) * 12)};
}

class Batching : public GLFixture, public ::testing::WithParamInterface<BatchCase> {};

} // namespace

TEST_P(Batching, CountsDrawCallsQuadsAndBinds) {
    const BatchCase& c = GetParam();
    Texture2D* textures[2] = {solidTexture(8, 8, {255, 0, 0, 255}),
                              solidTexture(8, 8, {0, 255, 0, 255})};
    Node* root = Node::create();
    for (int i = 0; i < c.sprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(textures[c.texture(i)]);
        sprite->setPosition(c.at(i));
        if (c.erasing(i)) sprite->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
        sprite->setGlobalZOrder(c.globalZ(i));
        root->addChild(sprite);
    }
    drawOnly(root);
    const RenderStats& stats = renderer().getStats();
    EXPECT_EQ(stats.drawCalls, c.drawCalls);
    EXPECT_EQ(stats.quads, uint32_t(c.sprites));
    EXPECT_EQ(stats.textureBinds, c.textureBinds);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, Batching,
    ::testing::Values(
        BatchCase{"OneTexture", 1000, first, never, flat, piled, 1, 1},
        BatchCase{"AlternatingTextures", 1000, alternate, never, flat, piled, 1000, 1000},
        BatchCase{"TwoRuns", 1000, halves, never, flat, piled, 2, 2},
        BatchCase{"BlendBreaksTheBatch", 1000, first, everyFourth, flat, piled, 500, 1},
        BatchCase{"GlobalZRegroups", 1000, alternate, never, byTexture, piled, 2, 2},
        // Nothing overlaps: each quad joins the batch of its material, wherever it was queued.
        BatchCase{"ApartTexturesRegroup", 1000, alternate, never, flat, apart, 2, 2},
        BatchCase{"ApartBlendsRegroup", 1000, first, everyFourth, flat, apart, 2, 1},
        // Longer than sixteen-bit indices reach: drawn in pieces.
        BatchCase{"BeyondOneIndexBuffer", 20000, first, never, flat, piled, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

using BatchingPixels = GLFixture;

TEST_F(BatchingPixels, EveryQuadOfALongBatchIsDrawnWhereItBelongs) {
    // 17 000 quads go out in two draw calls; the last ones must still land in place.
    Node* root = Node::create();
    Texture2D* red = solidTexture(4, 4, {255, 0, 0, 255});
    for (int i = 0; i < 17000; ++i) {
        Sprite* sprite = Sprite::createWithTexture(red);
        sprite->setPosition(-100, -100);
        root->addChild(sprite);
    }
    Sprite* last = Sprite::createWithTexture(red);
    last->setPosition(300, 300);
    root->addChild(last);
    drawOnly(root);
    EXPECT_EQ(renderer().getStats().drawCalls, 2u);
    EXPECT_TRUE(colorNear(pixelAt(300, 300), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(colorNear(pixelAt(310, 300), {0, 0, 0, 255}, 0));
}

TEST_F(BatchingPixels, EveryQuadOfABatchLandsInItsOwnPlace) {
    // 500 quads of one draw call, each on its own cell, so a quad lost or shifted between
    // the renderer's internal runs leaves its cell empty.
    Node* root = Node::create();
    Texture2D* red = solidTexture(4, 4, {255, 0, 0, 255});
    const auto cell = [](int i) {
        return Vec2{float(8 + (i % 50) * 12), float(8 + (i / 50) * 12)};
    };
    for (int i = 0; i < 500; ++i) {
        Sprite* sprite = Sprite::createWithTexture(red);
        sprite->setPosition(cell(i));
        root->addChild(sprite);
    }
    drawOnly(root);
    EXPECT_EQ(renderer().getStats().drawCalls, 1u);
    for (int i = 0; i < 500; ++i) {
        const Vec2 at = cell(i);
        EXPECT_TRUE(colorNear(pixelAt(at.x, at.y), {255, 0, 0, 255}, 0)) << "quad " << i;
        EXPECT_TRUE(colorNear(pixelAt(at.x + 5, at.y), {0, 0, 0, 255}, 0)) << "beside quad " << i;
    }
}

// Red, then green over part of it, then red again: the second red joins the first batch only
// where it overlaps neither, and every pixel shows what was queued last over it.
TEST_F(BatchingPixels, AQuadJoinsAnEarlierBatchOnlyPastWhatItDoesNotOverlap) {
    struct Case {
        const char* name;
        Vec2 lastRedAt;
        uint32_t drawCalls;
        Color4B atLastRed;
    } cases[] = {{"apart", {400, 400}, 2, {255, 0, 0, 255}},
                 {"over the green", {210, 200}, 3, {255, 0, 0, 255}},
                 {"touching the green", {240, 200}, 3, {255, 0, 0, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* red = solidTexture(20, 20, {255, 0, 0, 255});
        Texture2D* green = solidTexture(20, 20, {0, 255, 0, 255});
        Node* root = Node::create();
        for (const auto& [texture, at] : {std::pair{red, Vec2{100, 100}},
                                          std::pair{green, Vec2{220, 200}},
                                          std::pair{red, c.lastRedAt}}) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(at);
            root->addChild(sprite);
        }
        drawOnly(root);
        EXPECT_EQ(renderer().getStats().drawCalls, c.drawCalls);
        EXPECT_TRUE(colorNear(pixelAt(100, 100), {255, 0, 0, 255}, 0));
        EXPECT_TRUE(colorNear(pixelAt(c.lastRedAt.x, c.lastRedAt.y), c.atLastRed, 0));
        EXPECT_TRUE(colorNear(pixelAt(225, 200), {0, 255, 0, 255}, 0));
    }
}

// A run of one material whose box meets an earlier draw: each of its quads joins the first
// batch by itself where it overlaps nothing drawn since, and the rest keep their order.
TEST_F(BatchingPixels, EachQuadOfARunJoinsAnEarlierBatchOnItsOwn) {
    constexpr Color3B kMagenta{255, 0, 255}, kBlue{0, 0, 255};
    struct Case {
        const char* name;
        Vec2 firstAt, secondAt;
        uint32_t drawCalls;
        Vec2 probe;
        Color4B atProbe;
    } cases[] = {
        {"both beside the green", {150, 200}, {290, 200}, 2, {290, 200}, {0, 0, 255, 255}},
        {"the first over the green", {225, 200}, {400, 400}, 3, {222, 200}, {255, 0, 255, 255}},
        {"the second over the first", {225, 200}, {232, 200}, 3, {235, 200}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* white = solidTexture(20, 20, {255, 255, 255, 255});
        Node* root = Node::create();
        const auto add = [root](Texture2D* texture, Vec2 at, Color3B tint) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(at);
            sprite->setColor(tint);
            root->addChild(sprite);
        };
        add(white, {100, 100}, kMagenta);
        add(solidTexture(20, 20, {0, 255, 0, 255}), {220, 200}, Color3B::white());
        add(white, c.firstAt, kMagenta);
        add(white, c.secondAt, kBlue);
        drawOnly(root);
        EXPECT_EQ(renderer().getStats().drawCalls, c.drawCalls);
        EXPECT_EQ(renderer().getStats().quads, 4u);
        EXPECT_TRUE(colorNear(pixelAt(c.probe.x, c.probe.y), c.atProbe, 0));
        EXPECT_TRUE(colorNear(pixelAt(c.firstAt.x - 8, c.firstAt.y - 8), {255, 0, 255, 255}, 0));
        EXPECT_TRUE(colorNear(pixelAt(212, 200), {0, 255, 0, 255}, 0));
    }
}

// What a picture over the whole frame drawn unblended covers is not drawn at all.
TEST_F(BatchingPixels, AnUnblendedQuadOverTheWholeFrameHidesWhatWasBelow) {
    Node* root = Node::create();
    for (int i = 0; i < 3; ++i) {
        Sprite* below = Sprite::createWithTexture(solidTexture(20, 20, {0, 0, 255, 128}));
        below->setPosition(float(50 + 30 * i), 50);
        root->addChild(below);
    }
    Sprite* cover = Sprite::createWithTexture(solidTexture(640, 1136, {10, 20, 30, 255}));
    cover->setAnchorPoint({0, 0});
    root->addChild(cover);
    Sprite* over = Sprite::createWithTexture(solidTexture(20, 20, {255, 0, 0, 255}));
    over->setPosition(300, 300);
    root->addChild(over);
    drawOnly(root);
    EXPECT_EQ(renderer().getStats().drawCalls, 2u);
    EXPECT_EQ(renderer().getStats().quads, 2u);
    EXPECT_TRUE(colorNear(pixelAt(50, 50), {10, 20, 30, 255}, 0));
    EXPECT_TRUE(colorNear(pixelAt(300, 300), {255, 0, 0, 255}, 0));
}

// A sprite that shows nothing under its blend function queues no quad; one that still writes
// its pixels (blending off, erasing) does.
TEST_F(BatchingPixels, AWhollyTransparentSpriteQueuesNothingItCannotShow) {
    struct Case {
        BlendFunc blend;
        uint32_t quads;
    } cases[] = {{BlendFunc::alphaPremultiplied(), 0}, {BlendFunc::alphaNonPremultiplied(), 0},
                 {BlendFunc::additive(), 0},           {BlendFunc::disable(), 1},
                 {{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.blend.src) + "/" + std::to_string(c.blend.dst));
        Sprite* sprite = Sprite::createWithTexture(solidTexture(20, 20, {255, 0, 0, 255}));
        sprite->setPosition(100, 100);
        sprite->setBlendFunc(c.blend);
        sprite->setOpacity(0);
        drawOnly(sprite);
        EXPECT_EQ(renderer().getStats().quads, c.quads);
    }
}
