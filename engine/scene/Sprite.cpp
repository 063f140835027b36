// Sprite: texture bookkeeping and the one-quad draw.
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace engine {

// Keeps a texture, the pixel rectangle shown from it and four corner coordinates derived from
// both, and draws them as one quad. A change of picture goes through setTexture with a texture,
// which resets the sprite to the whole of it; a frame or a part is then laid over that. Changes to
// the rectangle, rotation or mirroring must end in updateTexCoords, because draw only reads the
// stored coordinates. The content box may be resized separately, and drawnArea fits the picture to
// it at draw time.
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
    // Leaving here keeps an empty picture at its empty size instead of giving it the requested
    // rectangle's.
    if (sprite->texture_->getPixelsWide() <= 0) return sprite;
    const SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(fileName);
    if (!frame) {
        sprite->setTextureRect(rect);
    } else if (frame->rotated || frame->sourceSize != frame->rect.size) {
        log("picture %s: a part of a rotated or trimmed frame is shown whole", fileName.c_str());
    } else {
        // The part is relative to the picture, so it is moved by the frame's place on the page:
        // (10, 5) in a frame at (100, 200) is read from (110, 205).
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
    // Retaining first keeps the texture alive when the same one is set again and the sprite holds
    // its last reference.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    // Frame state is cleared before setTextureRect, whose coordinate update reads rotated_.
    // setSpriteFrame relies on this reset and fills in its own values afterwards.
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
    setPieces(frame);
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
    pieces_.clear();
    meshed_ = false;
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
    // The coordinates are named by the picture's corners, so these swaps also hold for a rotated
    // frame.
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

namespace {

// Whether a wholly transparent texel leaves the target as it was under `blend`, whatever the
// vertex colour: the source adds nothing and the target's factor at a zero source is one.
bool keepsTargetAtClear(BlendFunc blend) {
    return blend != BlendFunc::disable() &&
           (blend.dst == GL_ONE || blend.dst == GL_ONE_MINUS_SRC_ALPHA ||
            blend.dst == GL_ONE_MINUS_SRC_COLOR);
}

// Whether a quad whose vertices are all zero leaves the target as it was under `blend`.
bool showsNothingAtZero(BlendFunc blend) {
    const bool keepsBelow = blend.dst == GL_ONE || blend.dst == GL_ONE_MINUS_SRC_ALPHA;
    return keepsBelow && (blend.src == GL_ONE || blend.src == GL_SRC_ALPHA);
}

// The drawn area through the node-to-world transform: a point by its shares of the area's width
// and height from the bottom-left. Shares of 0 and 1 give the corners exactly.
struct Span {
    Vec2 at, across, up;
    Vec2 point(float s, float t) const {
        return {at.x + s * across.x + t * up.x, at.y + s * across.y + t * up.y};
    }
};

Span spanOf(const AffineTransform& t, Rect area) {
    return {t.apply(area.origin), {t.a * area.size.width, t.b * area.size.width},
            {t.c * area.size.height, t.d * area.size.height}};
}

} // namespace

// The mesh when the packer gave one, the opaque rectangle among it; otherwise the opaque
// rectangle and a strip along each side of it: a grid of four columns and four rows whose middle
// cell is the opaque rectangle.
void Sprite::setPieces(const SpriteFrame& frame) {
    pieces_.clear();
    meshed_ = !frame.mesh.empty();
    if (!frame.opaque.empty()) pieces_.push_back({frame.opaque, true});
    for (const Rect& rect : frame.mesh)
        pieces_.push_back({rect, false});
    if (meshed_ || frame.opaque.empty()) return;
    const Rect& o = frame.opaque;
    const float x[4] = {rect_.minX(), o.minX(), o.maxX(), rect_.maxX()};
    const float y[4] = {rect_.minY(), o.minY(), o.maxY(), rect_.maxY()};
    const auto strip = [&](int c0, int r0, int c1, int r1) {
        if (x[c0] < x[c1] && y[r0] < y[r1])
            pieces_.push_back({Rect(x[c0], y[r0], x[c1] - x[c0], y[r1] - y[r0]), false});
    };
    strip(0, 0, 3, 1);
    strip(0, 2, 3, 3);
    strip(0, 1, 1, 2);
    strip(2, 1, 3, 2);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& t) {
    if (!texture_ || texture_->isEmpty()) return;
    const Rect area = getDrawnArea();
    if (area.size.width <= 0 || area.size.height <= 0) return;
    const unsigned o = getDisplayedOpacity();
    const VertexColor color = premultiplied(getColor(), o);
    const auto [r, g, b, a] = color;
    if (o == 0 && showsNothingAtZero(blend_)) return;
    // At full opacity an opaque picture, or the opaque rectangle of one, covers what is below
    // whether blended or not.
    const bool plain = a == 255 && blend_ == BlendFunc::alphaPremultiplied();
    const bool cored = !pieces_.empty() && pieces_.front().opaque;
    // Upright only: the parts of a turned picture would not meet exactly along their edges.
    const bool upright = t.b == 0 && t.c == 0;
    if (upright && !texture_->isOpaque() &&
        ((plain && cored) || (meshed_ && keepsTargetAtClear(blend_))))
        return drawPieces(renderer, t, area, color, plain);
    const Span span = spanOf(t, area);
    const Vec2 bl = span.point(0, 0), br = span.point(1, 0), tl = span.point(0, 1),
               tr = span.point(1, 1);
    const BlendFunc blend = plain && texture_->isOpaque() ? BlendFunc::disable() : blend_;
    Quad* q =
        renderer.addQuad({texture_->getName(), blend, ShaderKind::TextureColor}, getGlobalZOrder());
    q->bl = {bl.x, bl.y, r, g, b, a, uvBottomLeft_.x, uvBottomLeft_.y};
    q->br = {br.x, br.y, r, g, b, a, uvBottomRight_.x, uvBottomRight_.y};
    q->tl = {tl.x, tl.y, r, g, b, a, uvTopLeft_.x, uvTopLeft_.y};
    q->tr = {tr.x, tr.y, r, g, b, a, uvTopRight_.x, uvTopRight_.y};
}

// Each piece through the upright drawn area. A point takes its shares of the area from the
// piece's place in the frame, so pieces that meet share their edges exactly: no pixel is drawn
// twice or left out between them.
void Sprite::drawPieces(Renderer& renderer, const AffineTransform& t, Rect area, VertexColor color,
                        bool plain) {
    const Span span = spanOf(t, area);
    const float w = float(texture_->getPixelsWide()), h = float(texture_->getPixelsHigh());
    const auto vertex = [&](float x, float y) {
        float s = (x - rect_.minX()) / rect_.size.width;
        float v = 1 - (y - rect_.minY()) / rect_.size.height;
        if (flipX_) s = 1 - s;
        if (flipY_) v = 1 - v;
        const Vec2 p = span.point(s, v);
        return Vertex{p.x, p.y, color.r, color.g, color.b, color.a, x / w, y / h};
    };
    for (const Piece& piece : pieces_) {
        const BlendFunc blend = plain && piece.opaque ? BlendFunc::disable() : blend_;
        Quad* q = renderer.addQuad({texture_->getName(), blend, ShaderKind::TextureColor},
                                   getGlobalZOrder());
        const Rect& p = piece.rect;
        *q = {vertex(p.minX(), p.maxY()), vertex(p.maxX(), p.maxY()), vertex(p.minX(), p.minY()),
              vertex(p.maxX(), p.minY())};
    }
}

} // namespace engine
