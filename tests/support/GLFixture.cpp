// GLFixture: view, renderer and Director set-up of pixel tests, and pixel reads.
#include "tests/support/GLFixture.h"

#include "engine/render/FrameCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <cstdlib>

using namespace engine;

void GLFixture::SetUp() {
    openView({640, 1136});
}

void GLFixture::TearDown() {
    closeView();
}

void GLFixture::openView(Size frameSize) {
    closeView();
    view_.reset(HeadlessView::create("test", frameSize));
    ASSERT_NE(view_, nullptr) << "no headless EGL view";
    view_->setDesignResolutionSize(kDesign.width, kDesign.height, ResolutionPolicy::ExactFit);
    renderer_ = Renderer::create(view_.get());
    ASSERT_NE(renderer_, nullptr);
    Director::getInstance()->setOpenGLView(view_.get());
    Director::getInstance()->setRenderer(renderer_.get());
}

void GLFixture::closeView() {
    Director* director = Director::getInstance();
    director->reset();
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::instance().drain();
    director->setRenderer(nullptr);
    director->setOpenGLView(nullptr);
    renderer_.reset();
    view_.reset();
}

Scene* GLFixture::runWith(Node* node) {
    Scene* scene = Scene::create();
    if (node) scene->addChild(node);
    Director::getInstance()->runWithScene(scene);
    return scene;
}

void GLFixture::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->step();
}

void GLFixture::drawOnly(Node* root) {
    renderer_->beginFrame(kDesign);
    root->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
}

Color4B GLFixture::pixelAt(float x, float y) const {
    const float px = x * view_->getScaleX(), py = y * view_->getScaleY();
    uint8_t rgba[4] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(GLint(px), GLint(py), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

Image GLFixture::readFrame() const {
    return readPixels(renderer_->getFrameTarget());
}

Texture2D* GLFixture::solidTexture(int width, int height, Color4B color) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    Image image(width, height, std::move(rgba));
    image.premultiply();
    return Texture2D::createWithImage(image);
}

::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance) {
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
