// Pictures by file name: loaded once, premultiplied, kept while used; a missing or broken
// picture logs once and gives an empty sprite; a sprite's picture changes in place.
#include "tests/support/GLFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceText.h"

#include "engine/core/Trace.h"
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <zlib.h>

using namespace engine;

namespace {

// Gives each test a temporary folder as the sole search path, holding a good opaque picture, a
// half transparent one and a file that is no picture, so short names resolve to known content. The
// trace sink collects log lines, which the tests count to show that a failure is reported once.
// File lookup and the texture cache are shared singletons, so tests put back the paths and budgets
// they change.
class TextureCacheTest : public GLFixture {
  protected:
    void SetUp() override {
        GLFixture::SetUp();
        // The paths must be read before they are replaced, since TearDown restores them for the
        // tests that follow.
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({folder.path()});
        writePng("small.png", 20, 10, {255, 0, 0, 255});
        // Alpha 128 makes premultiplying visible: green 255 becomes 128.
        writePng("large.png", 40, 30, {0, 255, 0, 128});
        ASSERT_TRUE(folder.write("broken.png", "not a picture at all"));
        // Attached last, so nothing logged while the files are prepared enters the counts.
        Trace::attach(&trace);
    }
    void TearDown() override {
        // The sink is a member of this fixture and must be detached before it is destroyed.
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

    // Compares the whole text, so a line that merely contains the message is not counted.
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
        // Three sprites ask for the same name, so the single line expected below shows that
        // repeated requests do not log again.
        for (int i = 0; i < 3; ++i) {
            Sprite* sprite = Sprite::create(name);
            sprite->setPosition(100, 100);
            EXPECT_TRUE(sprite->getBoundingBox().empty()) << name;
            root->addChild(sprite);
        }
        drawOnly(root);
        // The empty sprites are in the drawn tree, yet none of them may hand a quad to the
        // renderer.
        EXPECT_EQ(renderer().getStats().quads, 0u) << name;
    }
    EXPECT_EQ(logged("missing asset: no_such.png"), 1u);
    // The broken file is there: one line says what is wrong with it, none calls it missing.
    EXPECT_EQ(logged("missing asset: broken.png"), 0u);
    const auto lines = trace.ofType("log");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const TraceEvent& e) {
                                // Matches on the file name alone, so the count takes in every line
                                // about this file whatever its wording.
                                return e.str("text").find("broken.png") != std::string::npos;
                            }),
              1);
}

// A picture file padded far past the limit for pictures (sparse: nothing that large is
// written) is refused before it is read, whether asked for ahead on a worker or at once: one
// line, an empty texture, and the other pictures load.
TEST_F(TextureCacheTest, APictureBeyondTheSizeLimitIsRefusedUnreadWithOneLine) {
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "asked for ahead" : "loaded at once");
        // Both rounds use the same names and the second expects the log line again, so nothing
        // from the first may remain in the shared cache.
        TextureCache::getInstance()->removeAllTextures();
        trace.clear();
        // Written anew each round, because the previous one left the file padded. It begins as a
        // valid picture, so only its size can be the reason for refusal.
        writePng("padded.png", 20, 10, {0, 0, 255, 255});
        // The cast comes before the shift because 3 << 30 = 3221225472 does not fit a 32-bit int.
        std::filesystem::resize_file(folder.file("padded.png"), uintmax_t(3) << 30);
        if (ahead) TextureCache::getInstance()->preload({"padded.png", "small.png"});
        Texture2D* padded = TextureCache::getInstance()->addImage("padded.png");
        // A refused picture still yields a texture object, with width 0, so callers get no null
        // pointer.
        EXPECT_EQ(padded->getPixelsWide(), 0);
        EXPECT_EQ(TextureCache::getInstance()->addImage("small.png")->getPixelsWide(), 20);
        // Comparing the complete list also rules out a second line, for example one from the
        // worker and another from addImage.
        EXPECT_EQ(logTexts(trace),
                  std::vector<std::string>{"cannot read " + folder.file("padded.png") +
                                           ": 3221225472 bytes, beyond the " +
                                           std::to_string(sizeLimit(FileKind::Picture)) +
                                           "-byte limit for pictures"});
    }
}

TEST_F(TextureCacheTest, LoadsEachNameOnceAndPremultiplies) {
    Texture2D* first = TextureCache::getInstance()->addImage("large.png");
    // The same pointer means the second request was served from the cache.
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

// A texture counts as used while something besides the cache holds it. The retained sprite holds
// small.png, and nothing holds large.png once the pool is drained.
TEST_F(TextureCacheTest, RemovingUnusedKeepsWhatSpritesHold) {
    Sprite* holder = Sprite::create("small.png");
    holder->retain();
    TextureCache::getInstance()->addImage("large.png");
    // Must run before the removal: references still waiting in the pool would make large.png look
    // used.
    AutoreleasePool::instance().drain();
    TextureCache::getInstance()->removeUnusedTextures();
    // This lookup does not load on a miss, so it can tell whether an entry is still there.
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("small.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("large.png"), nullptr);
    // Drops the last reference to the sprite, which lets go of its texture; the next removal can
    // then empty the cache.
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
    // The new size is laid out around the unchanged centre: 200 - 40 / 2 = 180 and 400 - 30 / 2 =
    // 385.
    EXPECT_EQ(sprite->getBoundingBox(), Rect(180, 385, 40, 30));
    drawOnly(sprite);
    // This point is inside the new rectangle but outside the old one, which spanned x 190..210 and
    // y 395..405, so it shows that the drawn quad grew too.
    EXPECT_TRUE(colorNear(pixelAt(182, 412), {0, 128, 0, 255}));
    sprite->setTexture("no_such.png");
    EXPECT_EQ(sprite->getPosition(), Vec2(200, 400));
    EXPECT_TRUE(sprite->getBoundingBox().empty());
}

TEST_F(TextureCacheTest, WithoutAGLContextSpritesStillTakeThePictureOrRectSize) {
    // The view is closed before any sprite is made, so the sizes have to come without a texture
    // upload.
    closeView();
    EXPECT_EQ(Sprite::create("small.png")->getContentSize(), Size(20, 10));
    // A given rectangle sets the size in place of the picture's 40 x 30, but the next line shows
    // that it cannot give a missing picture an area.
    EXPECT_EQ(Sprite::create("large.png", Rect(0, 0, 10, 5))->getContentSize(), Size(10, 5));
    EXPECT_TRUE(Sprite::create("no_such.png", Rect(0, 0, 10, 5))->getBoundingBox().empty());
}

TEST_F(TextureCacheTest, PreloadedPictureGoesUpInSlicesAsTheSamePixels) {
    // Rows of different colours, so a slice at the wrong height shows.
    std::vector<uint8_t> rgba;
    // The two row channels wrap at 256, so row 256 repeats row 0, but neighbouring rows always
    // differ.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 64; ++x)
            rgba.insert(rgba.end(), {uint8_t(y), uint8_t(y * 7), uint8_t(x * 4), 255});
    FileUtils::getInstance()->writeFileAtomically(folder.file("tall.png"),
                                                  Image(64, 600, rgba).encodePng());
    TextureCache* cache = TextureCache::getInstance();
    cache->preload({"tall.png", "no_such.png"});
    // Two names were given but only one is pending: the missing file is not queued.
    EXPECT_EQ(cache->pendingCount(), 1u);
    // The worker needs real time; each round uploads what it has decoded.
    for (int round = 0; round < 10000 && !cache->getTextureForKey("tall.png"); ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The argument is 100 rows of 64 four-byte pixels, 25600 bytes, a sixth of the whole
        // picture, so the upload is spread over several calls.
        cache->uploadSlice(64 * 4 * 100);
    }
    Texture2D* preloaded = cache->getTextureForKey("tall.png");
    ASSERT_NE(preloaded, nullptr);
    // Using the preloaded picture must return the texture already uploaded and not load the file
    // again.
    EXPECT_EQ(cache->addImage("tall.png"), preloaded);
    EXPECT_TRUE(preloaded->isOpaque());
    Sprite* sprite = Sprite::createWithTexture(preloaded);
    sprite->setPosition(320, 568);
    drawOnly(sprite);
    // The frame is copied now because the next draw replaces it.
    const Image shown = readFrame();
    // The reference takes the same encoded pixels through a plain decode and texture creation,
    // bypassing the cache and its slices. Both sprites stand in the same place, so the two frames
    // must match byte for byte.
    Sprite* loaded = Sprite::createWithTexture(
        Texture2D::createWithImage(Image::decodePng(Image(64, 600, rgba).encodePng(), "tall")));
    loaded->setPosition(320, 568);
    drawOnly(loaded);
    EXPECT_EQ(shown.pixels(), readFrame().pixels());
    // A missing picture says so when used, not when asked for ahead.
    EXPECT_EQ(logged("missing asset: no_such.png"), 0u);
    EXPECT_TRUE(cache->addImage("no_such.png")->isEmpty());
    EXPECT_EQ(logged("missing asset: no_such.png"), 1u);
}

TEST_F(TextureCacheTest, PictureStillDecodingIsFinishedWhenUsed) {
    TextureCache* cache = TextureCache::getInstance();
    cache->preload({"large.png", "broken.png"});
    // No uploadSlice call comes before this, so addImage itself has to wait for the decoding and
    // finish the upload.
    Texture2D* texture = cache->addImage("large.png");
    EXPECT_EQ(texture->getContentSize(), Size(40, 30));
    EXPECT_EQ(cache->getTextureForKey("large.png"), texture);
    // The broken file is read again where it is used, and says why once.
    EXPECT_TRUE(cache->addImage("broken.png")->isEmpty());
    const auto lines = trace.ofType("log");
    // Position 0 means the line starts with this text, so lines that mention the file further on
    // are not counted.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const TraceEvent& e) { return e.str("text").find("image broken.png") == 0; }),
              1);
    // Using a picture takes it off the pending list whether its decoding worked or failed.
    EXPECT_EQ(cache->pendingCount(), 0u);
}

// Without workers each picture is decoded before decode() returns; with them, the same pixels.
TEST_F(TextureCacheTest, DecoderWithoutWorkersDecodesAtOnce) {
    PictureDecoder inPlace(0);
    std::shared_future<Image> now = inPlace.decode(folder.file("large.png"));
    // A zero wait only polls, so a ready state shows that the work was done inside decode().
    ASSERT_EQ(now.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    // A file that cannot be decoded arrives as an empty image through the future, not as an
    // exception from get().
    EXPECT_TRUE(inPlace.decode(folder.file("broken.png")).get().empty());
    PictureDecoder workers(2);
    std::shared_future<Image> later = workers.decode(folder.file("large.png"));
    EXPECT_EQ(now.get().width(), 40);
    // get() on the second future blocks until a worker has finished. Shared futures allow get() to
    // be called repeatedly, as is done with the first.
    EXPECT_EQ(now.get().pixels(), later.get().pixels());
}

// Sizes are width * height * 4 bytes: 4800 + 800 + 2400 = 8000 in total. A budget of 8000
// therefore keeps all three, so reaching the limit exactly is allowed. At 5600 mid.png goes, as
// the least recently used of those not held. At 0 only the held picture remains, although it
// exceeds the budget.
TEST_F(TextureCacheTest, BudgetDropsTheLeastRecentlyUsedFirst) {
    writePng("mid.png", 30, 20, {0, 0, 255, 255});
    TextureCache* cache = TextureCache::getInstance();
    Sprite* holder = Sprite::create("large.png"); // 4800 bytes, shown
    holder->retain();
    cache->addImage("small.png"); // 800 bytes
    cache->addImage("mid.png");   // 2400 bytes
    cache->addImage("small.png"); // used again: now the most recent
    // Until the pool is drained, its references could keep the unused pictures from being dropped.
    AutoreleasePool::instance().drain();
    struct Case {
        size_t budget;
        std::vector<std::string> kept;
    } cases[] = {{8000, {"large.png", "mid.png", "small.png"}},
                 {5600, {"large.png", "small.png"}},
                 {0, {"large.png"}}};
    for (const Case& c : cases) {
        cache->setMemoryBudget(c.budget);
        cache->trimToBudget();
        EXPECT_EQ(cache->keys(), c.kept) << c.budget;
    }
    // The budget belongs to the shared cache and would otherwise carry over into later tests.
    cache->setMemoryBudget(TextureCache::kDefaultBudget);
    holder->release();
}

// A kept picture outlasts any budget, unused and least recently used; it still counts.
TEST_F(TextureCacheTest, KeptPictureOutlastsTheBudget) {
    writePng("kept.png", 10, 10, {9, 9, 9, 255});
    TextureCache* cache = TextureCache::getInstance();
    // The name is marked before its picture is loaded, so the mark has to apply to a texture that
    // comes later.
    cache->keep({"kept.png"});
    cache->addImage("kept.png");
    cache->addImage("small.png");
    AutoreleasePool::instance().drain();
    cache->setMemoryBudget(0);
    cache->trimToBudget();
    EXPECT_EQ(cache->keys(), std::vector<std::string>{"kept.png"});
    // 10 * 10 pixels of 4 bytes make 400.
    EXPECT_EQ(cache->textureBytes(), 400u);
    cache->setMemoryBudget(TextureCache::kDefaultBudget);
}

// A picture asked for ahead while cached and unused survives the trim of the scene change before
// the scene that wants it, and only that one.
TEST_F(TextureCacheTest, PictureAskedForAheadOutlastsTheNextTrim) {
    TextureCache* cache = TextureCache::getInstance();
    cache->addImage("small.png");
    AutoreleasePool::instance().drain();
    // The picture is already cached, so this request has nothing to load; what it does is shield
    // the entry from one trim.
    cache->preload({"small.png"});
    cache->setMemoryBudget(0);
    cache->trimToBudget();
    EXPECT_EQ(cache->keys(), std::vector<std::string>{"small.png"});
    // The first trim used up that protection, so the same budget of 0 now drops the picture.
    cache->trimToBudget();
    EXPECT_TRUE(cache->keys().empty());
    cache->setMemoryBudget(TextureCache::kDefaultBudget);
}

TEST(ImageTest, PremultipliesWithRounding) {
    // 200 * 128 / 255 = 100.4 gives 100, and 1 * 128 / 255 = 0.502 gives 1, where truncating would
    // give 0. The second pixel has alpha 0, so its colour must vanish.
    Image image(2, 1, {200, 100, 1, 128, 255, 255, 255, 0});
    image.premultiply();
    EXPECT_EQ(image.pixels(), (std::vector<uint8_t>{100, 50, 1, 128, 0, 0, 0, 0}));
}

TEST(ImageTest, EncodesAndDecodesThePixels) {
    // No two colour bytes are equal, so a swapped channel, column or row would show.
    Image image(3, 2, {1,  2,  3,  255, 4,  5,  6,  255, 7,  8,  9,  255,
                       10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255});
    const Image back = Image::decodePng(image.encodePng(), "round trip");
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.pixels(), image.pixels());
}

namespace {

// A PNG whose header claims another size; the pixel data stays that of the real picture.
std::vector<uint8_t> withClaimedSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    // The IHDR chunk: length at 8, type at 12, width at 16, height at 20, CRC at 29.
    for (int i = 0; i < 4; ++i) {
        // PNG stores numbers with the highest byte first: 32000 is 0x7D00 and becomes 00 00 7D 00.
        png[16 + i] = uint8_t(w >> (24 - 8 * i));
        png[20 + i] = uint8_t(h >> (24 - 8 * i));
    }
    // The checksum covers the 4 type bytes and 13 data bytes, 17 in all, but not the length. It
    // must be computed after the size is changed, or the header could be refused for a bad
    // checksum instead of its size.
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = uint8_t(crc >> (24 - 8 * i));
    return png;
}

// Decoding needs no view, so this fixture only records the log and puts back the side limit, a
// static setting that a test may change.
class ImageLimitTest : public testing::Test {
  protected:
    void SetUp() override { Trace::attach(&trace); }
    void TearDown() override {
        Image::setMaxSide(savedSide);
        Trace::detach(&trace);
    }

    // Initialised when the fixture is constructed, before the test body runs, so it holds the
    // limit from before any change.
    const int savedSide = Image::maxSide();
    MemoryTraceSink trace;
};

} // namespace

// A tiny file that claims a huge picture is refused from its header, before any allocation.
TEST_F(ImageLimitTest, HeadersBeyondTheLimitsAreRefusedWithOneLine) {
    const std::vector<uint8_t> small = Image(4, 4, std::vector<uint8_t>(64, 200)).encodePng();
    // maxSide() + 1 is the smallest side over the limit; paired with a side of 1, it leaves that
    // one side as the reason for refusal.
    struct Case {
        uint32_t w, h;
    } cases[] = {
        {32000, 32000}, {Image::maxSide() + 1u, 1}, {1, Image::maxSide() + 1u}, {4096, 4097}};
    for (const Case& c : cases) {
        // Each case expects exactly one line, so those of the previous case have to go first.
        trace.clear();
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_TRUE(Image::decodePng(withClaimedSize(small, c.w, c.h), "huge.png").empty()) << size;
        const auto lines = trace.ofType("log");
        // Stops here on a wrong count, since the checks below index the first line.
        ASSERT_EQ(lines.size(), 1u) << size;
        EXPECT_NE(lines[0].str("text").find("huge.png"), std::string::npos);
        EXPECT_NE(lines[0].str("text").find(size + " is beyond"), std::string::npos)
            << lines[0].str("text");
    }
}

TEST_F(ImageLimitTest, TheSideLimitFollowsWhatItIsSetTo) {
    Image::setMaxSide(16);
    // 17 * 16 * 4 = 1088 bytes fit both shapes below, 17 x 16 and 16 x 17, so width and height are
    // each tested one past the limit.
    const std::vector<uint8_t> rgba(17 * 16 * 4, 255);
    EXPECT_TRUE(Image::decodePng(Image(17, 16, rgba).encodePng(), "wide.png").empty());
    EXPECT_EQ(Image::decodePng(Image(16, 17, rgba).encodePng(), "tall.png").width(), 0);
    const Image square = Image::decodePng(
        Image(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)).encodePng(), "square.png");
    // A side equal to the limit is still accepted.
    EXPECT_EQ(square.width(), 16);
    // One line for each of the two refusals and none for the square.
    EXPECT_EQ(trace.count("log"), 2u);
}
