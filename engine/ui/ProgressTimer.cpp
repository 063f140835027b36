// ProgressTimer: the bar's rectangle from percentage, midpoint and rate, drawn as one quad.
#include "engine/ui/ProgressTimer.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

namespace {

// Part of a sprite's picture is drawn as one textured quad. The setters clamp their values and
// store them; draw asks shownFraction for the rectangle they give in the unit square, then maps
// its corners both to the node's size and to the texture. The sprite is not added as a child: it
// is retained as the source of texture, picture rectangle, colour, opacity and blending.
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The part of its picture a sprite's pixels cover, in the unit square of the whole picture.
Rect unitArea(const Sprite& sprite) {
    const Size whole = sprite.getContentSize();
    if (whole.width <= 0 || whole.height <= 0) return {};
    const Rect area = sprite.getDrawnArea();
    return {area.minX() / whole.width, area.minY() / whole.height, area.size.width / whole.width,
            area.size.height / whole.height};
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    timer->autorelease();
    timer->setAnchorPoint({0.5f, 0.5f});
    if (sprite) {
        sprite->retain();
        timer->sprite_ = sprite;
        timer->setContentSize(sprite->getContentSize());
    }
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    rate_ = {clamp01(rate.x), clamp01(rate.y)};
}

Rect ProgressTimer::shownFraction() const {
    const float alpha = percentage_ / 100.0f;
    // Per axis: the whole length where the rate is 0, the percentage of it where it is 1.
    const Vec2 length(1 - rate_.x + rate_.x * alpha, 1 - rate_.y + rate_.y * alpha);
    // The hidden length is shared out around the midpoint. At 40 percent with rate (1, 0) and
    // midpoint (0.5, 0.5), length is (0.4, 1) and min is (0.3, 0), so x runs from 0.3 to 0.7. A
    // midpoint within 0..1 keeps the part inside the unit square.
    const Vec2 min(midpoint_.x * (1 - length.x), midpoint_.y * (1 - length.y));
    return {min, {length.x, length.y}};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& t) {
    if (!sprite_ || !sprite_->getTexture() || sprite_->getTexture()->isEmpty()) return;
    // A trimmed frame's pixels cover only part of the picture: the bar shows what of it is shown.
    const Rect drawn = unitArea(*sprite_);
    const Rect part = shownFraction();
    const float x0 = std::max(part.minX(), drawn.minX()), x1 = std::min(part.maxX(), drawn.maxX());
    const float y0 = std::max(part.minY(), drawn.minY()), y1 = std::min(part.maxY(), drawn.maxY());
    if (x1 <= x0 || y1 <= y0) return;
    const Size size = getContentSize();
    Texture2D* texture = sprite_->getTexture();
    const Rect& pixels = sprite_->getTextureRect();
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    // Texture rows run from the top, the unit square from the bottom.
    const auto u = [&](float x) {
        return (pixels.minX() + (x - drawn.minX()) / drawn.size.width * pixels.size.width) / tw;
    };
    const auto v = [&](float y) {
        return (pixels.maxY() - (y - drawn.minY()) / drawn.size.height * pixels.size.height) / th;
    };
    const auto at = [&](float x, float y) {
        return t.apply(Vec2(x * size.width, y * size.height));
    };

    const unsigned o = getDisplayedOpacity() * sprite_->getOpacity() / 255;
    const auto [r, g, b, a] = premultiplied(sprite_->getColor(), o);
    const Vec2 bl = at(x0, y0), br = at(x1, y0), tl = at(x0, y1), tr = at(x1, y1);
    Quad* q = renderer.addQuad(
        {texture->getName(), sprite_->getBlendFunc(), ShaderKind::TextureColor}, getGlobalZOrder());
    q->bl = {bl.x, bl.y, r, g, b, a, u(x0), v(y0)};
    q->br = {br.x, br.y, r, g, b, a, u(x1), v(y0)};
    q->tl = {tl.x, tl.y, r, g, b, a, u(x0), v(y1)};
    q->tr = {tr.x, tr.y, r, g, b, a, u(x1), v(y1)};
}

} // namespace engine
