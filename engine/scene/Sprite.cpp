// Sprite: texture bookkeeping and the one-quad draw.
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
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
    if (sprite->texture_->getPixelsWide() <= 0) return sprite;
    const SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(fileName);
    if (!frame) {
        sprite->setTextureRect(rect);
    } else if (frame->rotated || frame->sourceSize != frame->rect.size) {
        log("picture %s: a part of a rotated or trimmed frame is shown whole", fileName.c_str());
    } else {
        sprite->setTextureRect(Rect(rect.origin + frame->rect.origin, rect.size));
    }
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
    if (const SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(fileName))
        return setSpriteFrame(*frame, fileName);
    setTexture(TextureCache::getInstance()->addImage(fileName));
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    frameName_.clear();
    rotated_ = false;
    setTextureRect(texture ? Rect({}, texture->getContentSize()) : Rect());
}

// A page that cannot be loaded leaves the sprite empty, as a missing picture does.
void Sprite::setSpriteFrame(const SpriteFrame& frame, const std::string& name) {
    setTexture(TextureCache::getInstance()->addImage(frame.texture));
    frameName_ = name;
    if (texture_->getPixelsWide() <= 0) return;
    rect_ = frame.rect;
    rotated_ = frame.rotated;
    whole_ = frame.sourceSize;
    const Size drawn = frame.rect.size;
    trimOrigin_ = {(whole_.width - drawn.width) / 2 + frame.offset.x,
                   (whole_.height - drawn.height) / 2 + frame.offset.y};
    setContentSize(whole_);
    updateTexCoords();
}

std::string Sprite::getTextureFileName() const {
    if (!frameName_.empty()) return frameName_;
    return texture_ ? TextureCache::getInstance()->getKeyForTexture(texture_) : "";
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    whole_ = rect.size;
    trimOrigin_ = {};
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
    const auto uv = [&](float x, float y) { return Vec2(x / w, y / h); };
    const float x0 = rect_.minX(), y0 = rect_.minY();
    if (rotated_) {
        // Turned a quarter clockwise: the picture's top row runs down the page's right column.
        const float x1 = x0 + rect_.size.height, y1 = y0 + rect_.size.width;
        uvTopLeft_ = uv(x1, y0);
        uvTopRight_ = uv(x1, y1);
        uvBottomLeft_ = uv(x0, y0);
        uvBottomRight_ = uv(x0, y1);
    } else {
        uvTopLeft_ = uv(x0, y0);
        uvTopRight_ = uv(rect_.maxX(), y0);
        uvBottomLeft_ = uv(x0, rect_.maxY());
        uvBottomRight_ = uv(rect_.maxX(), rect_.maxY());
    }
    if (flipX_) {
        std::swap(uvTopLeft_, uvTopRight_);
        std::swap(uvBottomLeft_, uvBottomRight_);
    }
    if (flipY_) {
        std::swap(uvTopLeft_, uvBottomLeft_);
        std::swap(uvTopRight_, uvBottomRight_);
    }
}

// The trimmed part scales with the content box, so a sprite resized by hand still fills it.
Rect Sprite::getDrawnArea() const {
    const Size content = getContentSize();
    if (whole_.width <= 0 || whole_.height <= 0) return Rect();
    const float sx = content.width / whole_.width, sy = content.height / whole_.height;
    const Size drawn(rect_.size.width * sx, rect_.size.height * sy);
    float x = trimOrigin_.x * sx, y = trimOrigin_.y * sy;
    if (flipX_) x = content.width - x - drawn.width;
    if (flipY_) y = content.height - y - drawn.height;
    return Rect(x, y, drawn.width, drawn.height);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& t) {
    if (!texture_ || texture_->isEmpty()) return;
    const Rect area = getDrawnArea();
    if (area.size.width <= 0 || area.size.height <= 0) return;
    const unsigned o = getDisplayedOpacity();
    const auto [r, g, b, a] = premultiplied(getColor(), o);
    // Corners of the drawn area through the node-to-world transform.
    const Vec2 at = t.apply(area.origin);
    const float ax = t.a * area.size.width, bx = t.b * area.size.width;
    const float cy = t.c * area.size.height, dy = t.d * area.size.height;
    // An opaque picture at full opacity covers what is below whether blended or not.
    const bool cover =
        a == 255 && texture_->isOpaque() && blend_ == BlendFunc::alphaPremultiplied();
    const BlendFunc blend = cover ? BlendFunc::disable() : blend_;
    Quad* q =
        renderer.addQuad({texture_->getName(), blend, ShaderKind::TextureColor}, getGlobalZOrder());
    q->bl = {at.x, at.y, r, g, b, a, uvBottomLeft_.x, uvBottomLeft_.y};
    q->br = {at.x + ax, at.y + bx, r, g, b, a, uvBottomRight_.x, uvBottomRight_.y};
    q->tl = {at.x + cy, at.y + dy, r, g, b, a, uvTopLeft_.x, uvTopLeft_.y};
    q->tr = {at.x + ax + cy, at.y + bx + dy, r, g, b, a, uvTopRight_.x, uvTopRight_.y};
}

} // namespace engine
