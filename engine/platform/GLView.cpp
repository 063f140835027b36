// Design resolution and the exact-fit mapping shared by every view.
#include "engine/platform/GLView.h"

namespace engine {
namespace {
GLContextAttrs contextAttrs;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs; }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    design_ = {width, height};
}

Size GLView::getDesignResolutionSize() const {
    return design_.width > 0 && design_.height > 0 ? design_ : frameSize_;
}

float GLView::getScaleX() const {
    Size d = getDesignResolutionSize();
    return d.width > 0 ? frameSize_.width / d.width : 1.0f;
}

float GLView::getScaleY() const {
    Size d = getDesignResolutionSize();
    return d.height > 0 ? frameSize_.height / d.height : 1.0f;
}

Vec2 GLView::viewToDesign(Vec2 p) const {
    Size d = getDesignResolutionSize();
    return {p.x / getScaleX(), d.height - p.y / getScaleY()};
}

Vec2 GLView::designToView(Vec2 p) const {
    Size d = getDesignResolutionSize();
    return {p.x * getScaleX(), (d.height - p.y) * getScaleY()};
}

} // namespace engine
