// Pictures on atlas pages: a sprite made by a picture's name finds its frame, plain, turned or
// trimmed, and shows the same pixels as the picture's own file would; a picture on no page
// loads from its file; bad frame lists and missing pages say so and leave sprites empty.
#include "tests/support/GLFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceText.h"

#include "engine/core/Trace.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Draws one 8x8 picture of four coloured quarters both from a file of its own and from frames on
// an atlas page, and compares what reaches the screen or the log. The fixture writes own.png,
// page.png and page.plist into a temporary folder, makes that folder the search path and loads the
// list, so each test starts with the same three frames. Tests then draw with shown() and compare
// frames, or write further lists and check the lines logged while they load. The last group passes
// frame lists to parseSpriteAtlas as text, with no fixture, files or drawing. The frame and
// texture caches are shared state, which is why the fixture and the looping tests empty them.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};
constexpr int kSide = 8;

// Top-left red, top-right green, bottom-left blue, bottom-right white; rows from the top.
Color4B quadrant(int x, int y) {
    // The four quarters differ, so a mirror in either axis or a quarter turn the wrong way changes
    // the pixels. For example (5, 1) has x in the right half and y in the upper one, which gives
    // green.
    return y < kSide / 2 ? (x < kSide / 2 ? kRed : kGreen) : (x < kSide / 2 ? kBlue : kWhite);
}

// A page of magenta, so that a sample from outside a frame shows, with the picture at (2, 2)
// as it is, at (16, 2) turned a quarter clockwise, and its right half alone at (2, 16), each
// with its edge pixels repeated two pixels out, as the asset generator lays them.
Image page() {
    constexpr int kPage = 32;
    std::vector<uint8_t> rgba;
    for (int i = 0; i < kPage * kPage; ++i)
        rgba.insert(rgba.end(), {kMagenta.r, kMagenta.g, kMagenta.b, kMagenta.a});
    const auto put = [&](int x0, int y0, int w, int h, std::function<Color4B(int, int)> at) {
        for (int y = -2; y < h + 2; ++y)
            for (int x = -2; x < w + 2; ++x) {
                // The loops run two pixels past the picture on each side, and the clamp turns
                // those positions into the nearest edge pixel: x = -2 reads column 0 and x = w + 1
                // reads column w - 1. The callback is therefore asked for positions inside the
                // picture only.
                const Color4B c = at(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
                // The border must fit on the page, or the index leaves the array. A picture at (2,
                // 2) has its border start at exactly (0, 0), and one of 8 pixels at 16 ends its
                // border at 25, inside the 32. The borders of the three pictures do not touch each
                // other either: the first ends at 11 and its neighbours begin at 14.
                uint8_t* p = &rgba[(size_t(y0 + y) * kPage + size_t(x0 + x)) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
    };
    put(2, 2, kSide, kSide, quadrant);
    // Turned clockwise, page pixel (x, y) shows picture pixel (y, side - 1 - x).
    put(16, 2, kSide, kSide, [](int x, int y) { return quadrant(y, kSide - 1 - x); });
    // Columns 0 to 3 here are picture columns 4 to 7, so this strip is green above white. The same
    // half is described in the frame list by the size {4,8} and the offset {2,0}.
    put(2, 16, kSide / 2, kSide, [](int x, int y) { return quadrant(x + kSide / 2, y); });
    return Image(kPage, kPage, std::move(rgba));
}

// Builds one entry of the frames dict. The size in rect is that of the picture before turning,
// also when rotated is true. The source size is fixed at 8x8, so a rect larger than that in either
// direction would be refused for its size and not for what a test means to check.
std::string frame(const std::string& name, const std::string& rect, bool rotated,
                  const std::string& offset) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key><" +
           (rotated ? "true" : "false") + "/><key>sourceSize</key><string>{8,8}</string></dict>";
}

// The origins repeat the places page() puts the pictures at, so the two must change together. The
// offset runs from the centre of the whole picture to the centre of the trimmed part: the right
// half is centred at x = 6 and the picture at x = 4, hence {2,0}.
const std::string kFrameList =
    "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
    frame("plain.png", "{{2,2},{8,8}}", false, "{0,0}") +
    frame("turned.png", "{{16,2},{8,8}}", true, "{0,0}") +
    frame("trimmed.png", "{{2,16},{4,8}}", false, "{2,0}") +
    "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>page.png</string></dict></dict></plist>";

class SpriteFramesTest : public GLFixture {
  protected:
    void SetUp() override {
        GLFixture::SetUp();
        // Saved before they are replaced, because FileUtils is shared and TearDown has to give the
        // next test the paths it had.
        savedPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({folder.path()});
        std::vector<uint8_t> own;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const Color4B c = quadrant(x, y);
                own.insert(own.end(), {c.r, c.g, c.b, c.a});
            }
        write("own.png", Image(kSide, kSide, std::move(own)));
        // The page has to be on disk before the list is loaded, since a list whose page is missing
        // is refused as a whole.
        write("page.png", page());
        ASSERT_TRUE(folder.write("page.plist", kFrameList));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("page.plist"));
        // Attached last, so the log lines of the set-up stay out of the trace and a test sees
        // those of its own steps.
        Trace::attach(&trace);
    }
    // Undoes SetUp in reverse while the base fixture is still up. The sink is a member that was
    // attached by address, so it has to be detached before the fixture object goes away, and
    // frames left in the cache would answer for the same names in a later test.
    void TearDown() override {
        Trace::detach(&trace);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
        GLFixture::TearDown();
    }

    void write(const std::string& name, const Image& image) {
        ASSERT_TRUE(
            FileUtils::getInstance()->writeFileAtomically(folder.file(name), image.encodePng()));
    }

    // The whole frame with the picture drawn ten times its size at (200, 200).
    Image shown(const std::string& picture, bool flipX = false, bool flipY = false) {
        // At ten times its size the 8x8 picture covers 160 to 240 in both directions, and each
        // quarter is 40 points wide. The probes of the trimmed test rely on these numbers.
        Sprite* sprite = Sprite::create(picture);
        sprite->setScale(10);
        sprite->setPosition(200, 200);
        sprite->setFlippedX(flipX);
        sprite->setFlippedY(flipY);
        drawOnly(sprite);
        return readFrame();
    }

    bool logged(const std::string& text) const {
        // Compares the whole text of each logged line, not a part of it, and looks through
        // everything gathered since the sink was attached or last cleared.
        const auto lines = trace.ofType("log");
        return std::any_of(lines.begin(), lines.end(),
                           [&](const TraceEvent& e) { return e.str("text") == text; });
    }

    TempFolder folder{"sprite-frames"};
    std::vector<std::string> savedPaths;
    MemoryTraceSink trace;
};

// Counts the pixels of two frames further apart than one step in any channel.
int differing(const Image& a, const Image& b) {
    int count = 0;
    // The bounds come from the first image, so both must have the same size, as two frames read
    // from the same view do. Alpha is left out of the comparison.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.pixel(x, y)[c]) - int(b.pixel(x, y)[c])) > 1) {
                    ++count;
                    // One channel is enough to count the pixel; without leaving the loop here a
                    // pixel off in all three would count three times.
                    break;
                }
    return count;
}

} // namespace

TEST_F(SpriteFramesTest, FrameShowsThePixelsOfThePicturesOwnFile) {
    struct Case {
        const char* picture;
        bool flipX, flipY;
    } cases[] = {{"plain.png", false, false},
                 {"plain.png", true, false},
                 {"turned.png", false, false},
                 {"turned.png", true, true},
                 {"turned.png", false, true}};
    for (const Case& c : cases) {
        // own.png lies on no page, so it is drawn from its file and serves as the reference. It
        // gets the same flips, which checks that a turned frame is mirrored along the picture's
        // axes and not along those of the page. A sample from beyond the border would bring in
        // magenta and be counted.
        const Image own = shown("own.png", c.flipX, c.flipY);
        EXPECT_EQ(differing(shown(c.picture, c.flipX, c.flipY), own), 0)
            << c.picture << " flip " << c.flipX << c.flipY;
    }
    Sprite* sprite = Sprite::create("turned.png");
    EXPECT_EQ(sprite->getContentSize(), Size(kSide, kSide));
    // The name reported is that of the picture asked for, not page.png, which holds its pixels.
    EXPECT_EQ(sprite->getTextureFileName(), "turned.png");
}

// The right half alone, with the whole picture's size: the left half of the box stays clear.
TEST_F(SpriteFramesTest, TrimmedFrameKeepsTheWholePicturesBoxAndPlace) {
    Sprite* sprite = Sprite::create("trimmed.png");
    EXPECT_EQ(sprite->getContentSize(), Size(kSide, kSide));
    // Points are in design space with y upwards, so y = 220 is the upper half. Unflipped, the
    // trimmed half fills x from 200 to 240 and leaves 180 clear. Flipping mirrors its offset from
    // 2 to -2 as well, so the half moves to 160 to 200 and now 220 is clear.
    struct Probe {
        bool flipX;
        Vec2 at;
        Color4B expected;
    } probes[] = {{false, {180, 220}, {0, 0, 0, 255}}, {false, {220, 220}, kGreen},
                  {false, {220, 180}, kWhite},         {true, {220, 220}, {0, 0, 0, 255}},
                  {true, {180, 220}, kGreen},          {true, {180, 180}, kWhite}};
    for (const Probe& p : probes) {
        shown("trimmed.png", p.flipX);
        EXPECT_TRUE(colorNear(pixelAt(p.at.x, p.at.y), p.expected, 0))
            << p.flipX << " at " << p.at.x << "," << p.at.y;
    }
}

TEST_F(SpriteFramesTest, PartOfAFrameIsInThePicturesOwnPixels) {
    // The top-right quarter: green.
    Sprite* sprite = Sprite::create("plain.png", Rect(4, 0, 4, 4));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    sprite->setScale(10);
    sprite->setPosition(200, 200);
    drawOnly(sprite);
    // The part covers 180 to 220, and the two points lie in opposite quarters of it. Both are
    // green only if the rectangle is counted from the picture's top-left corner; one taken from
    // another place would show a second colour at one of them.
    EXPECT_TRUE(colorNear(pixelAt(190, 210), kGreen, 0));
    EXPECT_TRUE(colorNear(pixelAt(210, 190), kGreen, 0));
}

TEST_F(SpriteFramesTest, PicturesComeFromTheirPagesOrTheirOwnFiles) {
    // Two pictures on the same page give that page once, in the place of the first of them. A name
    // on no page stands for itself, even none.png, which has no file.
    EXPECT_EQ(SpriteFrameCache::getInstance()->textureFilesFor(
                  {"plain.png", "own.png", "turned.png", "none.png"}),
              (std::vector<std::string>{"page.png", "own.png", "none.png"}));
    EXPECT_EQ(Sprite::create("own.png")->getContentSize(), Size(kSide, kSide));
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("own.png")->getContentSize(),
              Size(kSide, kSide));
}

TEST_F(SpriteFramesTest, MissingPageLeavesTheSpriteEmptyAndSaysSo) {
    // The list has no metadata, so the page's name is taken from the list's own: lost.plist gives
    // lost.png.
    ASSERT_TRUE(folder.write("lost.plist", "<plist><dict><key>frames</key><dict>" +
                                               frame("lost.png", "{{0,0},{8,8}}", false, "{0,0}") +
                                               "</dict></dict></plist>"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lost.plist"));
    EXPECT_TRUE(
        logged("atlas lost.plist: its page lost.png is missing; none of its frames is used"))
        << "the page is named after its frame list";
    // The refused list left no frame of this name, so the sprite looks for a file, which does not
    // exist either. It still comes back as an object, with an empty size.
    Sprite* sprite = Sprite::create("lost.png");
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_TRUE(logged("missing asset: lost.png"));
}

// A frame list whose frames do not lie on the page its picture header gives is refused with
// one line, and its pictures load from their own files: a page rewritten at 1 x 1 never shows
// its frames as blocks of one colour.
TEST_F(SpriteFramesTest, FramesOffTheirPageRefuseTheListForThePicturesOwnFiles) {
    write("tiny.png", Image(1, 1, {255, 0, 0, 255}));
    const auto list = [](const std::string& frames, const std::string& page) {
        return "<plist><dict><key>frames</key><dict>" + frames +
               "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + page +
               "</string></dict></dict></plist>";
    };
    // The edge cases count on the 32x32 page: 28 + 8 = 36 is past it. A turned frame swaps its
    // sides there, so {4,8} at x = 26 is 8 wide and ends at 34, while {8,4} is 4 wide, ends at 30
    // and is taken.
    struct Case {
        const char* what;
        std::string text;
        std::string line; // empty: the list is taken
    } cases[] = {
        {"a page rewritten at 1 x 1",
         list(frame("own.png", "{{2,2},{8,8}}", false, "{0,0}"), "tiny.png"),
         "atlas case.plist: frame \"own.png\" {{2,2},{8,8}} lies outside its page tiny.png (1x1); "
         "none of its frames is used"},
        {"past the right edge",
         list(frame("own.png", "{{28,2},{8,8}}", false, "{0,0}"), "page.png"),
         "atlas case.plist: frame \"own.png\" {{28,2},{8,8}} lies outside its page page.png "
         "(32x32); "
         "none of its frames is used"},
        {"turned, as wide on the page as it is tall",
         list(frame("own.png", "{{26,2},{4,8}}", true, "{0,0}"), "page.png"),
         "atlas case.plist: frame \"own.png\" {{26,2},{4,8}} rotated lies outside its page "
         "page.png (32x32); none of its frames is used"},
        {"turned, within the page only once turned",
         list(frame("own.png", "{{26,2},{8,4}}", true, "{0,0}"), "page.png"), ""},
        {"a page that is no picture",
         list(frame("own.png", "{{0,0},{8,8}}", false, "{0,0}"), "page.plist"),
         "atlas case.plist: its page page.plist has no PNG header; none of its frames is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both caches are emptied for each case, as the list that is taken leaves a frame called
        // own.png behind, which the next case would find in place of the picture's file.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        ASSERT_TRUE(folder.write("case.plist", c.text));
        trace.clear();
        EXPECT_EQ(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("case.plist"),
                  c.line.empty());
        std::vector<std::string> expected;
        // A list that is taken logs a line too, because own.png also exists as a file in the
        // folder. The comparison below is with the whole log, so a second line of any kind fails
        // the case.
        if (!c.line.empty())
            expected.push_back(c.line);
        else
            expected.push_back("atlas case.plist: frame \"own.png\" hides the picture file " +
                               folder.file("own.png"));
        EXPECT_EQ(logTexts(trace), expected);
        // When the list is taken the name leads to its frame, so the checks of the fallback to the
        // file do not apply.
        if (c.line.empty()) continue;
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("own.png"), nullptr);
        EXPECT_EQ(Sprite::create("own.png")->getContentSize(), Size(kSide, kSide))
            << "the picture's own file";
    }
}

// A frame that takes the place of another picture says so once, naming both places.
TEST_F(SpriteFramesTest, AFrameReplacingAnotherPictureSaysSoOnce) {
    const auto onPage = [](const std::string& frames) {
        return "<plist><dict><key>frames</key><dict>" + frames +
               "</dict><key>metadata</key><dict><key>textureFileName</key>"
               "<string>page.png</string></dict></dict></plist>";
    };
    const std::string repeated = onPage(frame("twice.png", "{{2,2},{8,8}}", false, "{0,0}") +
                                        frame("twice.png", "{{16,2},{8,8}}", true, "{0,0}"));
    // Places are the bytes where the key elements' names start.
    const size_t first = repeated.find("key>twice.png"),
                 second = repeated.find("key>twice.png", first + 1);
    struct Case {
        const char* what;
        std::string text;
        std::string frame;
        std::string line;
    } cases[] = {
        {"a frame of another atlas", onPage(frame("plain.png", "{{16,2},{8,8}}", true, "{0,0}")),
         "plain.png",
         "atlas case.plist: frame \"plain.png\" replaces the one of atlas page.plist (page "
         "page.png)"},
        {"a picture file", onPage(frame("own.png", "{{2,2},{8,8}}", false, "{0,0}")), "own.png",
         "atlas case.plist: frame \"own.png\" hides the picture file " + folder.file("own.png")},
        {"a key twice in one list", repeated, "twice.png",
         "atlas case.plist: key \"twice.png\" at byte " + std::to_string(first) +
             " is given again at byte " + std::to_string(second) + "; the later value is kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(folder.write("case.plist", c.text));
        trace.clear();
        EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("case.plist"));
        EXPECT_EQ(logTexts(trace), std::vector<std::string>{c.line});
        const SpriteFrame* taken = SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame);
        ASSERT_NE(taken, nullptr);
        // The x of the origin tells which frame was kept. plain.png stood at 2 in page.plist and
        // is at 16 in the new list; the repeated key has 2 first and 16 after it; own.png has a
        // single frame, at 2.
        EXPECT_EQ(taken->rect.origin.x, c.frame == "own.png" ? 2 : 16) << "the later one is kept";
        trace.clear();
        EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("case.plist"));
        // On the second reading the names already belong to case.plist, so neither the replaced
        // frame nor the hidden file is mentioned again. The repeated key is a matter of the text
        // itself and is reported at each reading.
        EXPECT_EQ(logTexts(trace).size(), c.frame == "twice.png" ? 1u : 0u)
            << "reading the same list again replaces only its own frames";
        // Returns to the frames of SetUp, so that plain.png belongs to page.plist again whatever
        // the order of the cases.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("page.plist"));
    }
}

TEST_F(SpriteFramesTest, BadFrameListAddsNothingAndSaysWhy) {
    // A width of zero counts as having no rectangle. The list is refused before its page matters,
    // so no bad.png is needed.
    ASSERT_TRUE(folder.write("bad.plist", "<plist><dict><key>frames</key><dict>" +
                                              frame("new.png", "{{0,0},{0,8}}", false, "{0,0}") +
                                              "</dict></dict></plist>"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bad.plist"));
    EXPECT_TRUE(logged("atlas bad.plist: frame \"new.png\" has no frame rectangle"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("new.png"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gone.plist"));
    EXPECT_TRUE(logged("missing asset: gone.plist"));
}

namespace {

// A frame list of one frame, "a.png", with the given keys.
std::string oneFrameList(const std::string& frameDict) {
    // Leaves out the metadata, so the page's name follows from the list name given to the parser.
    return "<plist><dict><key>frames</key><dict><key>a.png</key><dict>" + frameDict +
           "</dict></dict></dict></plist>";
}

} // namespace

TEST(SpriteAtlasTest, RefusesFramesWithBadValues) {
    const std::string size = "<key>sourceSize</key><string>{8,8}</string>";
    struct Case {
        std::string text;
        std::string error;
    };
    // Each text breaks one rule and keeps the rest valid, so the expected error can come from that
    // rule alone. A rectangle that is absent, incomplete, negative or huge gives the same message,
    // while {9,8} is well formed and fails only against the 8x8 source size.
    std::vector<Case> cases = {
        {"<plist><dict/></plist>", "no frames dict"},
        {oneFrameList(size), "frame \"a.png\" has no frame rectangle"},
        {oneFrameList("<key>frame</key><string>{{0,0},{8}}</string>" + size),
         "frame \"a.png\" has no frame rectangle"},
        {oneFrameList("<key>frame</key><string>{{-1,0},{8,8}}</string>" + size),
         "frame \"a.png\" has no frame rectangle"},
        {oneFrameList("<key>frame</key><string>{{0,0},{8,1e30}}</string>" + size),
         "frame \"a.png\" has no frame rectangle"},
        {oneFrameList("<key>frame</key><string>{{0,0},{8,8}}</string>"),
         "frame \"a.png\" has no source size as large as its frame"},
        {oneFrameList("<key>frame</key><string>{{0,0},{9,8}}</string>" + size),
         "frame \"a.png\" has no source size as large as its frame"},
        {oneFrameList(
             "<key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>x</string>" +
             size),
         "frame \"a.png\" has a malformed offset"},
        {oneFrameList(
             "<key>frame</key><string>{{0,0},{8,8}}</string><key>rotated</key><string>yes</"
             "string>" +
             size),
         "frame \"a.png\" has a malformed rotation"},
        {oneFrameList("<key>frame</key><string>{{0,0},{8,8}}</string>"
                      "<key>sourceSize</key><string>{16000,16000}</string>"),
         "frame \"a.png\" has a source size beyond the largest picture loaded"},
    };
    const std::string outside =
        "frame \"a.png\" has an opaque rectangle outside its unrotated frame";
    // Against the 8x8 frame these are one column too wide, shifted so that it ends at 9, above the
    // top edge, without width, and incomplete.
    for (const char* opaque :
         {"{{0,0},{9,8}}", "{{1,0},{8,8}}", "{{0,-1},{4,4}}", "{{0,0},{0,4}}", "{{0,0},{4}}"})
        cases.push_back({oneFrameList("<key>frame</key><string>{{0,0},{8,8}}</string>" + size +
                                      "<key>opaqueRect</key><string>" + opaque + "</string>"),
                         outside});
    // {{1,1},{2,2}} would fit an unturned frame, so it is the rotation that gets it refused.
    cases.push_back(
        {oneFrameList("<key>frame</key><string>{{0,0},{8,8}}</string>" + size +
                      "<key>rotated</key><true/><key>opaqueRect</key><string>{{1,1},{2,2}}"
                      "</string>"),
         outside});
    // Against an 8x8 frame whose opaque rectangle is {{2,2},{4,4}}.
    const std::string badMesh = "frame \"a.png\" has malformed mesh rectangles";
    // After the empty and incomplete lists come a rectangle 9 wide, one ending at 7 + 2 = 9 and
    // one without width. The next two pairs overlap, in column 1 and entirely. The last,
    // {{1,1},{2,2}}, reaches to 3 and so shares pixel (2, 2) with the opaque rectangle.
    for (const char* mesh :
         {"{}", "{{{0,0},{4}}}", "{{{0,0},{9,8}}}", "{{{7,0},{2,8}}}", "{{{0,0},{0,4}}}",
          "{{{0,0},{2,8}},{{1,0},{1,1}}}", "{{{0,0},{2,8}},{{0,0},{2,8}}}", "{{{1,1},{2,2}}}"})
        cases.push_back({oneFrameList("<key>frame</key><string>{{0,0},{8,8}}</string>" + size +
                                      "<key>opaqueRect</key><string>{{2,2},{4,4}}</string>"
                                      "<key>meshRects</key><string>" +
                                      mesh + "</string>"),
                         badMesh});
    cases.push_back(
        {oneFrameList("<key>frame</key><string>{{0,0},{8,8}}</string>" + size +
                      "<key>rotated</key><true/><key>meshRects</key><string>{{{1,1},{2,2}}}"
                      "</string>"),
         badMesh});
    std::string tooMany = "{";
    // Lays 65 single pixels in rows of 16, the last at (0, 4). They lie inside the 16x16 frame and
    // do not overlap, which leaves their number as the one reason to refuse them.
    for (int i = 0; i < 65; ++i)
        tooMany +=
            (i ? ",{{" : "{{") + std::to_string(i % 16) + "," + std::to_string(i / 16) + "},{1,1}}";
    cases.push_back(
        {oneFrameList("<key>frame</key><string>{{0,0},{16,16}}</string>"
                      "<key>sourceSize</key><string>{16,16}</string><key>meshRects</key>"
                      "<string>" +
                      tooMany + "}</string>"),
         badMesh});
    for (const Case& c : cases) {
        const SpriteAtlasResult read = parseSpriteAtlas(c.text.data(), c.text.size(), "x.plist");
        EXPECT_FALSE(read.atlas) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
    }
}

// A page is a file of the assets folder itself, never one found elsewhere.
TEST(SpriteAtlasTest, RefusesPagesOutsideTheAssetsFolder) {
    for (const char* page : {"/tmp/page.png", "../page.png", "sub/page.png", "..", "a\\b.png"}) {
        // The frames dict is present but empty, so the page's name is refused even when no frame
        // would use it.
        const std::string text =
            std::string("<plist><dict><key>frames</key><dict/><key>metadata</key>"
                        "<dict><key>textureFileName</key><string>") +
            page + "</string></dict></dict></plist>";
        const SpriteAtlasResult read = parseSpriteAtlas(text.data(), text.size(), "x.plist");
        EXPECT_FALSE(read.atlas) << page;
        EXPECT_EQ(read.error,
                  std::string("page \"") + page + "\" is not a file name of the assets folder");
    }
}

// The later format's keys read as the earlier's.
TEST(SpriteAtlasTest, ReadsTheLaterFormatsKeys) {
    const std::string text = oneFrameList("<key>textureRect</key><string>{{3,4},{5,6}}</string>"
                                          "<key>spriteOffset</key><string>{1,-1}</string>"
                                          "<key>textureRotated</key><true/>"
                                          "<key>spriteSourceSize</key><string>{7,8}</string>");
    const SpriteAtlasResult read = parseSpriteAtlas(text.data(), text.size(), "sheet.plist");
    ASSERT_TRUE(read.atlas) << read.error;
    const SpriteFrame& f = read.atlas->frames.at("a.png");
    EXPECT_EQ(read.atlas->texture, "sheet.png");
    EXPECT_EQ(f.texture, "sheet.png");
    // The rectangle keeps the size written in the list, 5x6, although the frame is turned; its
    // sides are not swapped for the page.
    EXPECT_EQ(f.rect, Rect(3, 4, 5, 6));
    EXPECT_TRUE(f.rotated);
    EXPECT_EQ(f.offset, Vec2(1, -1));
    EXPECT_EQ(f.sourceSize, Size(7, 8));
    EXPECT_TRUE(f.opaque.empty());
}

// The opaque rectangle and the mesh are given within the frame and kept on the page, like the
// frame itself; mesh rectangles touching each other and the opaque one do not overlap them.
TEST(SpriteAtlasTest, PlacesTheOpaqueRectangleAndTheMeshOnThePage) {
    const std::string text =
        oneFrameList("<key>frame</key><string>{{10,20},{30,40}}</string>"
                     "<key>opaqueRect</key><string>{{2,3},{20,30}}</string>"
                     "<key>meshRects</key><string>{{{0,0},{30,3}},{{22,3},{8,37}}}</string>"
                     "<key>sourceSize</key><string>{50,60}</string>");
    const SpriteAtlasResult read = parseSpriteAtlas(text.data(), text.size(), "sheet.plist");
    ASSERT_TRUE(read.atlas) << read.error;
    const SpriteFrame& frame = read.atlas->frames.at("a.png");
    // The frame's origin (10, 20) is added to each rectangle: {2,3} becomes (12, 23) and {22,3}
    // becomes (32, 23), with sizes unchanged. The second mesh rectangle begins at x = 22, exactly
    // where the opaque one ends (2 + 20), and both begin at y = 3, where the first mesh rectangle
    // ends, so the edges meet without sharing a pixel.
    EXPECT_EQ(frame.opaque, Rect(12, 23, 20, 30));
    EXPECT_EQ(frame.mesh, (std::vector<Rect>{Rect(10, 20, 30, 3), Rect(32, 23, 8, 37)}));
}
