// Frame capture: the file written after the next frame equals what was drawn; failures call
// back with false; both trace the "capture" event.
#include "tests/support/GLFixture.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Trace.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

// Each test asks for a capture and then steps, since a request is served only once a frame has
// been drawn. The scene has an opaque sprite partly covered by a half-transparent one, so the
// saved pixels include a blend. The callback fills an Outcome, which the tests check against the
// file on disk and the traced event.
class CaptureTest : public GLFixture {
  protected:
    void SetUp() override {
        GLFixture::SetUp();
        FileUtils::getInstance()->setWritablePath(folder.path());
        Trace::attach(&trace);
        Node* root = Node::create();
        Sprite* a = Sprite::createWithTexture(solidTexture(100, 50, {255, 128, 0, 255}));
        a->setPosition(200, 900);
        Sprite* b = Sprite::createWithTexture(solidTexture(60, 60, {0, 0, 255, 128}));
        b->setPosition(240, 900);
        root->addChild(a);
        root->addChild(b);
        runWith(root);
    }
    void TearDown() override {
        // The sink is a member of the fixture, so it is detached before it is destroyed.
        Trace::detach(&trace);
        GLFixture::TearDown();
    }

    struct Outcome {
        int calls = 0;
        bool ok = false;
        std::string path;
    };
    // The callback keeps a reference, so the Outcome must outlive the step that serves the
    // capture.
    CaptureCallback recordInto(Outcome& outcome) {
        return [&outcome](bool ok, const std::string& path) {
            ++outcome.calls;
            outcome.ok = ok;
            outcome.path = path;
        };
    }

    TempFolder folder{"capture"};
    MemoryTraceSink trace;
};

} // namespace

TEST_F(CaptureTest, WritesTheNextFrameAsDrawn) {
    Outcome outcome;
    captureScreen(recordInto(outcome), "Saved_Image.png");
    EXPECT_EQ(outcome.calls, 0) << "served before a frame was drawn";
    step();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.path, FileUtils::getInstance()->getWritablePath() + "Saved_Image.png");

    const Image saved =
        Image::decodePng(FileUtils::getInstance()->getDataFromFile(outcome.path, FileKind::Picture), "capture");
    // No step has run since the capture, so this reads the same frame and the pixels can be
    // compared exactly.
    const Image drawn = readFrame();
    ASSERT_EQ(saved.width(), 640);
    ASSERT_EQ(saved.height(), 1136);
    EXPECT_EQ(saved.pixels(), drawn.pixels());
    // The blended overlap really is in the picture, not just the clear colour.
    const uint8_t* overlap = saved.pixel(225, 1136 - 900);
    // At x 225 both sprites are present, as they span 150 to 250 and 210 to 270. Blue at alpha 128
    // leaves 127/255 of the orange: 255 becomes 127, 128 becomes 64, and blue adds 128. Image rows
    // count from the top, hence 1136 - 900.
    EXPECT_TRUE(colorNear({overlap[0], overlap[1], overlap[2], overlap[3]}, {127, 64, 128, 255}));

    const auto events = trace.ofType("capture");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].str("file"), outcome.path);
    EXPECT_TRUE(events[0].flag("ok"));
    step();
    EXPECT_EQ(outcome.calls, 1) << "a capture is served once";
}

TEST_F(CaptureTest, FailuresCallBackWithFalse) {
    struct Case {
        const char* name;
        bool askFailure;
        // Ordinary programs cannot create folders under /proc, so here the write itself fails
        // without being asked to.
        std::string file;
    } cases[] = {{"asked", true, "Saved_Image.png"},
                 {"unwritable", false, "/proc/no-such-folder/shot.png"}};
    for (const Case& c : cases) {
        // Events of the previous case would otherwise break the count of one below.
        trace.clear();
        if (c.askFailure) failNextCapture();
        Outcome outcome;
        captureScreen(recordInto(outcome), c.file);
        step();
        ASSERT_EQ(outcome.calls, 1) << c.name;
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_FALSE(std::filesystem::exists(outcome.path)) << c.name;
        const auto events = trace.ofType("capture");
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_FALSE(events[0].flag("ok")) << c.name;
        EXPECT_EQ(events[0].str("file"), outcome.path) << c.name;
    }
    // A failure asked for is spent on one capture.
    Outcome next;
    captureScreen(recordInto(next), "again.png");
    step();
    EXPECT_TRUE(next.ok);
}
