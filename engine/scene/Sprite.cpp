// Sprite: texture bookkeeping and the one-quad draw.
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace engine {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}

Sprite* Sprite::create(const std::string& fileName) {
    Sprite* sprite = create();
    sprite->setTexture(fileName);
    return sprite;
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    Sprite* sprite = create(fileName);
    if (sprite->texture_->getPixelsWide() > 0) sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

void Sprite::setTexture(const std::string& fileName) {
    setTexture(TextureCache::getInstance()->addImage(fileName));
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    setTextureRect(texture ? Rect({}, texture->getContentSize()) : Rect());
}

std::string Sprite::getTextureFileName() const {
    return texture_ ? TextureCache::getInstance()->getKeyForTexture(texture_) : "";
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
    updateTexCoords();
}

void Sprite::setFlippedX(bool flipped) {
    flipX_ = flipped;
    updateTexCoords();
}

void Sprite::setFlippedY(bool flipped) {
    flipY_ = flipped;
    updateTexCoords();
}

void Sprite::updateTexCoords() {
    if (!texture_ || texture_->isEmpty()) return;
    const float w = float(texture_->getPixelsWide()), h = float(texture_->getPixelsHigh());
    uLeft_ = rect_.minX() / w;
    uRight_ = rect_.maxX() / w;
    vTop_ = rect_.minY() / h;
    vBottom_ = rect_.maxY() / h;
    if (flipX_) std::swap(uLeft_, uRight_);
    if (flipY_) std::swap(vTop_, vBottom_);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& t) {
    if (!texture_ || texture_->isEmpty()) return;
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const unsigned o = getDisplayedOpacity();
    const auto [r, g, b, a] = premultiplied(getColor(), o);
    // Corners of (0, 0)-(w, h) through the node-to-world transform.
    const float ax = t.a * size.width, bx = t.b * size.width;
    const float cy = t.c * size.height, dy = t.d * size.height;
    // An opaque picture at full opacity covers what is below whether blended or not.
    const bool cover =
        a == 255 && texture_->isOpaque() && blend_ == BlendFunc::alphaPremultiplied();
    const BlendFunc blend = cover ? BlendFunc::disable() : blend_;
    Quad* q =
        renderer.addQuad({texture_->getName(), blend, ShaderKind::TextureColor}, getGlobalZOrder());
    q->bl = {t.tx, t.ty, r, g, b, a, uLeft_, vBottom_};
    q->br = {t.tx + ax, t.ty + bx, r, g, b, a, uRight_, vBottom_};
    q->tl = {t.tx + cy, t.ty + dy, r, g, b, a, uLeft_, vTop_};
    q->tr = {t.tx + ax + cy, t.ty + bx + dy, r, g, b, a, uRight_, vTop_};
}

} // namespace engine
