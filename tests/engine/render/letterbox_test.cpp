// A frame letterboxed in a larger drawable: the fit keeps the picture's proportions and
// centres it, and the renderer draws the frame, its clear and its clips inside its place only,
// with black bars around it.
#include "tests/support/GLFixture.h"

#include "engine/platform/Letterbox.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct FitCase {
    Size picture, drawable;
    PixelRect place;
};

TEST(Letterbox, KeepsTheProportionsAndCentresThePicture) {
    const FitCase cases[] = {
        {{640, 1136}, {640, 1136}, {0, 0, 640, 1136}},
        {{640, 1136}, {320, 568}, {0, 0, 320, 568}},
        {{640, 1136}, {1000, 1136}, {180, 0, 640, 1136}},
        {{640, 1136}, {640, 1500}, {0, 182, 640, 1136}},
        {{640, 1136}, {1920, 1080}, {656, 0, 608, 1080}},
        {{640, 1136}, {1, 1000}, {0, 499, 1, 2}},
        {{640, 1136}, {0, 0}, {0, 0, 0, 0}},
        {{0, 0}, {300, 200}, {0, 0, 300, 200}},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(letterbox(c.picture, c.drawable), c.place)
            << c.drawable.width << "x" << c.drawable.height;
}

class LetterboxedFrame : public GLFixture {};

TEST_F(LetterboxedFrame, DrawsInsideItsPlaceWithBlackBars) {
    openView({400, 400});
    // The drawable stays 400 x 400; the frame is the 225 x 400 middle of it.
    const PixelRect place = letterbox(kDesign, {400, 400});
    ASSERT_EQ(place, (PixelRect{87, 0, 225, 400}));
    view().GLView::setFrameSize({float(place.width), float(place.height)});
    view().setFrameOrigin(place.x, place.y);
    // What the drawable held before (an earlier, larger frame) is covered by the bars.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer().setClearColor({0, 0, 1, 1});
    Layer* root = Layer::create();
    LayerColor* wide = LayerColor::create({255, 0, 0, 255}, 2000, 2000);
    wide->setPosition(-500, -500);
    root->addChild(wide);
    drawOnly(root);

    const Image drawable = readPixels(RenderTarget{0, 400, 400, {400, 400}});
    const auto at = [&drawable](int x, int yFromBottom) {
        const uint8_t* p = drawable.pixel(x, 399 - yFromBottom);
        return Color4B{p[0], p[1], p[2], 255};
    };
    EXPECT_TRUE(colorNear(at(place.x + 100, 200), {255, 0, 0, 255})) << "the frame";
    EXPECT_TRUE(colorNear(at(place.x - 1, 200), {0, 0, 0, 255})) << "the left bar";
    EXPECT_TRUE(colorNear(at(place.x + place.width, 200), {0, 0, 0, 255})) << "the right bar";
    const Image frame = readFrame();
    ASSERT_EQ(frame.width(), place.width);
    EXPECT_EQ(frame.pixel(0, 0)[0], 255) << "the frame is read from its place";
}

} // namespace
