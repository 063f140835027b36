// RenderTexture: a framebuffer over a texture, drawn into through the renderer's targets, with
// the view's pixels per point so that what is drawn into it stays as sharp as on screen.
#include "engine/fx/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// As many pixels along a side as the view shows for its points, within what GL can hold.
int pixelsAlong(int points, float viewScale) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    const int pixels = std::max(1, int(std::lround(float(points) * viewScale)));
    return most > 0 ? std::min(pixels, int(most)) : pixels;
}

} // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* canvas = new RenderTexture();
    canvas->autorelease();
    canvas->setAnchorPoint({0.5f, 0.5f});
    canvas->setContentSize({float(width), float(height)});
    const GLView* view = Director::getInstance()->getOpenGLView();
    const int pixelsWide = pixelsAlong(width, view ? view->getScaleX() : 1.0f);
    const int pixelsHigh = pixelsAlong(height, view ? view->getScaleY() : 1.0f);
    if (!canvas->initCanvas(pixelsWide, pixelsHigh))
        log("render texture: no %dx%d canvas; drawing into it does nothing", width, height);
    return canvas;
}

RenderTexture::~RenderTexture() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) texture_->release();
}

bool RenderTexture::initCanvas(int pixelsWide, int pixelsHigh) {
    texture_ = Texture2D::createBlank(pixelsWide, pixelsHigh);
    texture_->retain();
    // GL keeps rows bottom-up, so the picture is shown mirrored back, over the canvas's points.
    sprite_ = Sprite::createWithTexture(texture_);
    sprite_->setFlippedY(true);
    sprite_->setAnchorPoint({0, 0});
    const Size size = getContentSize();
    sprite_->setScale(size.width / float(pixelsWide), size.height / float(pixelsHigh));
    addChild(sprite_);
    if (texture_->isEmpty()) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(),
                           0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // The renderer sets its own clip again at the start of every target it draws.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (complete) return true;
    glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
    return false;
}

void RenderTexture::begin() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !isReady() || drawing_) return;
    drawing_ = true;
    const Size size = getContentSize();
    renderer->pushRenderTarget(
        {framebuffer_, texture_->getPixelsWide(), texture_->getPixelsHigh(), size},
        getGlobalZOrder());
}

void RenderTexture::beginWithClear(Color4F color) {
    begin();
    if (drawing_) Director::getInstance()->getRenderer()->addClear(color, getGlobalZOrder());
}

void RenderTexture::drawNode(Node* node) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!drawing_ || !renderer || !node) return;
    // The parent's space seen from the canvas: a canvas over part of its parent keeps places.
    node->visit(*renderer, getParentToNodeTransform());
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    if (Renderer* renderer = Director::getInstance()->getRenderer()) renderer->popRenderTarget();
}

void RenderTexture::clear(Color4F color) {
    beginWithClear(color);
    end();
}

} // namespace engine
