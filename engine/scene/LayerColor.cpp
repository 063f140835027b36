// LayerColor: one untextured quad of the layer's colour over its content rectangle.
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

// Turns a colour and a size into a node that draws itself as one quad a frame. The colour's alpha
// becomes the node's opacity, so fading the layer or a cascading parent fades the fill.
LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    const Size frame = Director::getInstance()->getWinSize();
    // Both sides must be positive to count: a width of 100 with a height of 0 still gives the full
    // frame.
    layer->setContentSize(width > 0 && height > 0 ? Size(width, height) : frame);
    return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& t) {
    const Size size = getContentSize();
    const unsigned o = getDisplayedOpacity();
    // Nothing visible to fill, so no quad is queued.
    if (o == 0 || size.width <= 0 || size.height <= 0) return;
    const auto [r, g, b, a] = premultiplied(getColor(), o);
    const Vec2 corners[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(size.width, 0)),
                             t.apply(Vec2(0, size.height)), t.apply(Vec2(size.width, size.height))};
    Quad* q = renderer.addQuad({0, BlendFunc(), ShaderKind::Color}, getGlobalZOrder());
    // Listed in the same order as corners, bottom pair first, so one index matches each vertex to
    // its point.
    Vertex* v[4] = {&q->bl, &q->br, &q->tl, &q->tr};
    for (int i = 0; i < 4; ++i)
        *v[i] = {corners[i].x, corners[i].y, r, g, b, a, 0, 0};
}

} // namespace engine
