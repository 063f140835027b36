// Batching: consecutive quads of one material share a draw call; the counters prove it.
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

class Batching : public GLFixture, public ::testing::WithParamInterface<BatchCase> {};

} // namespace

TEST_P(Batching, CountsDrawCallsQuadsAndBinds) {
    const BatchCase& c = GetParam();
    Texture2D* textures[2] = {solidTexture(8, 8, {255, 0, 0, 255}),
                              solidTexture(8, 8, {0, 255, 0, 255})};
    Node* root = Node::create();
    for (int i = 0; i < c.sprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(textures[c.texture(i)]);
        sprite->setPosition(float(i % 640), float(i % 1136));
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
    ::testing::Values(BatchCase{"OneTexture", 1000, first, never, flat, 1, 1},
                      BatchCase{"AlternatingTextures", 1000, alternate, never, flat, 1000, 1000},
                      BatchCase{"TwoRuns", 1000, halves, never, flat, 2, 2},
                      BatchCase{"BlendBreaksTheBatch", 1000, first, everyFourth, flat, 500, 1},
                      BatchCase{"GlobalZRegroups", 1000, alternate, never, byTexture, 2, 2},
                      // Longer than sixteen-bit indices reach: drawn in pieces.
                      BatchCase{"BeyondOneIndexBuffer", 20000, first, never, flat, 2, 1}),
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
