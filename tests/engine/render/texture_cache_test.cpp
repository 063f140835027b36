// Pictures by file name: loaded once, premultiplied, kept while used; a missing or broken
// picture logs once and gives an empty sprite; a sprite's picture changes in place.
#include "tests/support/GLFixture.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Trace.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

class TextureCacheTest : public GLFixture {
  protected:
    void SetUp() override {
        GLFixture::SetUp();
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({folder.path()});
        writePng("small.png", 20, 10, {255, 0, 0, 255});
        writePng("large.png", 40, 30, {0, 255, 0, 128});
        ASSERT_TRUE(folder.write("broken.png", "not a picture at all"));
        Trace::attach(&trace);
    }
    void TearDown() override {
        Trace::detach(&trace);
        FileUtils::getInstance()->setSearchPaths(savedPaths);
        GLFixture::TearDown();
    }

    void writePng(const std::string& name, int w, int h, Color4B c) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < w * h; ++i)
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        FileUtils::getInstance()->writeFileAtomically(folder.file(name),
                                                      Image(w, h, rgba).encodePng());
    }

    size_t logged(const std::string& text) const {
        const auto lines = trace.ofType("log");
        return size_t(std::count_if(lines.begin(), lines.end(),
                                    [&](const TraceEvent& e) { return e.str("text") == text; }));
    }

    TempFolder folder{"texture-cache"};
    std::vector<std::string> savedPaths;
    MemoryTraceSink trace;
};

} // namespace

TEST_F(TextureCacheTest, UnloadablePicturesGiveEmptySpritesAndOneLogLine) {
    for (const char* name : {"no_such.png", "broken.png"}) {
        Node* root = Node::create();
        for (int i = 0; i < 3; ++i) {
            Sprite* sprite = Sprite::create(name);
            sprite->setPosition(100, 100);
            EXPECT_TRUE(sprite->getBoundingBox().empty()) << name;
            root->addChild(sprite);
        }
        drawOnly(root);
        EXPECT_EQ(renderer().getStats().quads, 0u) << name;
        EXPECT_EQ(logged(std::string("missing asset: ") + name), 1u) << name;
    }
}

TEST_F(TextureCacheTest, LoadsEachNameOnceAndPremultiplies) {
    Texture2D* first = TextureCache::getInstance()->addImage("large.png");
    EXPECT_EQ(TextureCache::getInstance()->addImage("large.png"), first);
    EXPECT_EQ(first->getPixelsWide(), 40);
    EXPECT_EQ(first->getPixelsHigh(), 30);
    Sprite* sprite = Sprite::create("large.png");
    EXPECT_EQ(sprite->getTextureFileName(), "large.png");
    sprite->setPosition(300, 300);
    drawOnly(sprite);
    // Green at half alpha over black: premultiplied and blended once, not twice.
    EXPECT_TRUE(colorNear(pixelAt(300, 300), {0, 128, 0, 255}));
}

TEST_F(TextureCacheTest, RemovingUnusedKeepsWhatSpritesHold) {
    Sprite* holder = Sprite::create("small.png");
    holder->retain();
    TextureCache::getInstance()->addImage("large.png");
    AutoreleasePool::instance().drain();
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("small.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("large.png"), nullptr);
    holder->release();
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->size(), 0u);
}

TEST_F(TextureCacheTest, ChangingThePictureKeepsThePlaceAndTakesTheNewSize) {
    Sprite* sprite = Sprite::create("small.png");
    sprite->setPosition(200, 400);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    sprite->setTexture("large.png");
    EXPECT_EQ(sprite->getPosition(), Vec2(200, 400));
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    EXPECT_EQ(sprite->getBoundingBox(), Rect(180, 385, 40, 30));
    drawOnly(sprite);
    EXPECT_TRUE(colorNear(pixelAt(182, 412), {0, 128, 0, 255}));
    sprite->setTexture("no_such.png");
    EXPECT_EQ(sprite->getPosition(), Vec2(200, 400));
    EXPECT_TRUE(sprite->getBoundingBox().empty());
}

TEST_F(TextureCacheTest, WithoutAGLContextSpritesStillTakeThePictureOrRectSize) {
    closeView();
    EXPECT_EQ(Sprite::create("small.png")->getContentSize(), Size(20, 10));
    EXPECT_EQ(Sprite::create("large.png", Rect(0, 0, 10, 5))->getContentSize(), Size(10, 5));
    EXPECT_TRUE(Sprite::create("no_such.png", Rect(0, 0, 10, 5))->getBoundingBox().empty());
}

TEST(ImageTest, PremultipliesWithRounding) {
    Image image(2, 1, {200, 100, 1, 128, 255, 255, 255, 0});
    image.premultiply();
    EXPECT_EQ(image.pixels(), (std::vector<uint8_t>{100, 50, 1, 128, 0, 0, 0, 0}));
}

TEST(ImageTest, EncodesAndDecodesThePixels) {
    Image image(3, 2, {1,  2,  3,  255, 4,  5,  6,  255, 7,  8,  9,  255,
                       10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255});
    const Image back = Image::decodePng(image.encodePng(), "round trip");
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.pixels(), image.pixels());
}
