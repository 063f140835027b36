// Pictures without a transparent pixel are drawn with blending off: the frame must be the same,
// pixel for pixel, as when the same picture is blended, and blending must stay wherever the
// result depends on what is below.
#include "tests/support/GLFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <cstring>

using namespace engine;

namespace {

constexpr int kWidth = 120, kHeight = 90;
constexpr Color4B kRed{255, 0, 0, 255};

// An opaque picture with a different colour in every pixel, so a shifted or filtered texel
// shows; `cornerAlpha` below 255 makes the top-left pixel partly transparent.
Image noisePicture(uint8_t cornerAlpha = 255) {
    std::vector<uint8_t> rgba;
    uint32_t x = 12345;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        rgba.insert(rgba.end(), {uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), 255});
    }
    rgba[3] = cornerAlpha;
    Image image(kWidth, kHeight, std::move(rgba));
    image.premultiply();
    return image;
}

// A half-transparent picture under the noise and one over it, the noise at 1.5 times its size
// with its top-left corner at design point (100, 800).
Node* layered(Texture2D* noise) {
    Node* root = Node::create();
    Sprite* below = Sprite::createWithTexture(GLFixture::solidTexture(400, 400, {0, 0, 255, 128}));
    below->setPosition(200, 700);
    root->addChild(below);
    Sprite* picture = Sprite::createWithTexture(noise);
    picture->setAnchorPoint({0, 1});
    picture->setPosition(100, 800);
    picture->setScale(1.5f);
    root->addChild(picture);
    Sprite* over = Sprite::createWithTexture(GLFixture::solidTexture(60, 60, {0, 255, 0, 128}));
    over->setPosition(190, 730);
    root->addChild(over);
    return root;
}

} // namespace

TEST(OpaquePictures, AreThoseWithoutATransparentPixel) {
    struct Case {
        uint8_t cornerAlpha;
        bool opaque;
    } cases[] = {{255, true}, {254, false}, {0, false}};
    for (const Case& c : cases) {
        const Image picture = noisePicture(c.cornerAlpha);
        EXPECT_EQ(picture.isOpaque(), c.opaque) << int(c.cornerAlpha);
    }
    EXPECT_FALSE(Image().isOpaque());
}

using OpaquePixels = GLFixture;

TEST_F(OpaquePixels, TextureKnowsItsPictureIsOpaque) {
    EXPECT_TRUE(Texture2D::createWithImage(noisePicture())->isOpaque());
    EXPECT_FALSE(Texture2D::createWithImage(noisePicture(254))->isOpaque());
    EXPECT_FALSE(Texture2D::createEmpty()->isOpaque());
}

TEST_F(OpaquePixels, UnblendedFrameEqualsTheBlendedOne) {
    // The same scene with the picture opaque (drawn unblended) and with its corner pixel 254
    // (blended): every pixel away from that corner is the same, bit for bit.
    drawOnly(layered(Texture2D::createWithImage(noisePicture())));
    const Image unblended = readFrame();
    drawOnly(layered(Texture2D::createWithImage(noisePicture(254))));
    const Image blended = readFrame();
    ASSERT_EQ(unblended.width(), blended.width());
    ASSERT_EQ(unblended.height(), blended.height());
    // The corner lands at (100, 800) in the design frame: rows from the top, 1136 - 800.
    const int cornerX = 100, cornerY = 1136 - 800;
    int differing = 0;
    for (int y = 0; y < blended.height(); ++y)
        for (int x = 0; x < blended.width(); ++x) {
            if (std::abs(x - cornerX) <= 3 && std::abs(y - cornerY) <= 3) continue;
            if (std::memcmp(unblended.pixel(x, y), blended.pixel(x, y), 4) != 0) ++differing;
        }
    EXPECT_EQ(differing, 0);
    // The half-transparent picture drawn after it still blends over it.
    const Color4B over = pixelAt(190, 730);
    EXPECT_GE(over.g, 127);
}

TEST_F(OpaquePixels, BlendingStaysWhereTheResultDependsOnWhatIsBelow) {
    struct Case {
        const char* name;
        uint8_t opacity;
        BlendFunc blend;
        Color4B expected;
    } cases[] = {
        {"full opacity covers", 255, BlendFunc::alphaPremultiplied(), {0, 0, 200, 255}},
        {"half opacity blends", 128, BlendFunc::alphaPremultiplied(), {127, 0, 100, 255}},
        {"additive adds", 255, BlendFunc::additive(), {255, 0, 200, 255}},
    };
    for (const Case& c : cases) {
        Node* root = Node::create();
        Sprite* below = Sprite::createWithTexture(solidTexture(40, 40, kRed));
        below->setPosition(100, 100);
        root->addChild(below);
        Sprite* sprite = Sprite::createWithTexture(solidTexture(40, 40, {0, 0, 200, 255}));
        sprite->setPosition(100, 100);
        sprite->setOpacity(c.opacity);
        sprite->setBlendFunc(c.blend);
        root->addChild(sprite);
        drawOnly(root);
        EXPECT_TRUE(colorNear(pixelAt(100, 100), c.expected)) << c.name;
    }
}

TEST_F(OpaquePixels, TintAtFullOpacityStillColoursThePicture) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(40, 40, {200, 200, 200, 255}));
    sprite->setPosition(100, 100);
    sprite->setColor({255, 0, 128});
    drawOnly(sprite);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), {200, 0, 100, 255}, 1));
}
