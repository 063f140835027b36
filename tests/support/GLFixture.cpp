// GLFixture: view, renderer and Director set-up of pixel tests, and pixel reads.
#include "tests/support/GLFixture.h"

#include "engine/render/FrameCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <cstdlib>

using namespace engine;

// Opens a headless view through run_, draws into it and reads the pixels back. Drawing goes one of
// two ways: runWith() and step() take a node through the Director, while drawOnly() hands it
// straight to the renderer. Both need an open view, which SetUp() provides at the design's own
// size.
void GLFixture::SetUp() {
    openView({640, 1136});
}

void GLFixture::TearDown() {
    closeView();
}

void GLFixture::openView(Size frameSize) {
    const std::string error = run_.openView("test", frameSize, kDesign);
    // The error text is empty on success. A fatal failure leaves only this function; GoogleTest
    // skips the test body if it happens during SetUp(), but a body that calls openView() itself
    // runs on.
    ASSERT_EQ(error, "");
    driver_.setDrawing(Drawing::LastOfEachStep);
}

void GLFixture::closeView() {
    run_.closeView();
}

Scene* GLFixture::runWith(Node* node) {
    Scene* scene = Scene::create();
    if (node) scene->addChild(node);
    Director::getInstance()->runWithScene(scene);
    return scene;
}

void GLFixture::step(int frames) {
    driver_.step(frames);
}

void GLFixture::drawOnly(Node* root) {
    run_.renderer()->beginFrame(kDesign);
    root->visit(renderer(), AffineTransform::identity());
    run_.renderer()->endFrame();
}

Color4B GLFixture::pixelAt(float x, float y) const {
    const GLView* view = run_.view();
    // Turns a design point into a window pixel: at a scale of 0.5 and an origin of 0, the point
    // (100, 200) is read at (50, 100).
    const float px = float(view->getFrameOriginX()) + x * view->getScaleX();
    const float py = float(view->getFrameOriginY()) + y * view->getScaleY();
    uint8_t rgba[4] = {};
    // glReadPixels reads the bound framebuffer, so the window's own is bound first, whatever
    // drawing left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(GLint(px), GLint(py), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

Image GLFixture::readFrame() const {
    return readPixels(run_.renderer()->getFrameTarget());
}

Texture2D* GLFixture::solidTexture(int width, int height, Color4B color) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    Image image(width, height, std::move(rgba));
    // Colour channels are scaled by alpha here: (255, 0, 0, 128) becomes (128, 0, 0, 128).
    image.premultiply();
    return Texture2D::createWithImage(image);
}

::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance) {
    // The differences are ints and can be negative, so 10 against 12 gives -2 and std::abs makes
    // it 2.
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                      actual.a - expected.a};
    for (int v : d)
        if (std::abs(v) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                   << int(actual.a) << ") is not (" << int(expected.r) << ", " << int(expected.g)
                   << ", " << int(expected.b) << ", " << int(expected.a) << ") within "
                   << tolerance;
    return ::testing::AssertionSuccess();
}
