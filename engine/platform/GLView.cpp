// Design resolution, the letterbox fit and the frame-to-design mapping shared by every view.
#include "engine/platform/GLView.h"

#include "engine/core/Log.h"
#include "engine/platform/Letterbox.h"

#include <utility>

namespace engine {
namespace {
// Fits the design frame into the drawable and converts points between view pixels and design
// units. A change of design or drawable size refits the frame, while the scales are worked out
// from the stored sizes at each call. The context attributes and window factory are shared by all
// views.
GLContextAttrs contextAttrs;
GLView::WindowFactory windowFactory;
} // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}
GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs;
}

void GLView::setWindowFactory(WindowFactory factory) {
    windowFactory = std::move(factory);
}

GLView* GLView::createWindowed(const std::string& name) {
    if (!windowFactory) {
        log("GLView: no window factory installed, no view \"%s\"", name.c_str());
        return nullptr;
    }
    return windowFactory(name);
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    design_ = {width, height};
    fitFrame();
}

void GLView::setDrawableSize(Size size) {
    drawable_ = size;
    fitFrame();
}

void GLView::fitFrame() {
    // Without a drawable size, the frame size and origin set directly stay in force.
    if (drawable_.width <= 0 || drawable_.height <= 0) return;
    const PixelRect frame = letterbox(design_, drawable_);
    setFrameSize({float(frame.width), float(frame.height)});
    setFrameOrigin(frame.x, frame.y);
}

Size GLView::getDesignResolutionSize() const {
    return design_.width > 0 && design_.height > 0 ? design_ : frameSize_;
}

float GLView::getScaleX() const {
    Size d = getDesignResolutionSize();
    // With neither size set the scale is 1, so viewToDesign does not divide by zero.
    return d.width > 0 ? frameSize_.width / d.width : 1.0f;
}

float GLView::getScaleY() const {
    Size d = getDesignResolutionSize();
    return d.height > 0 ? frameSize_.height / d.height : 1.0f;
}

Vec2 GLView::viewToDesign(Vec2 p) const {
    Size d = getDesignResolutionSize();
    // Counted from the frame's top-left, with y flipped: for a 960x640 design in a 1920x1280
    // frame, (480, 320) becomes (240, 640 - 160) = (240, 480).
    return {p.x / getScaleX(), d.height - p.y / getScaleY()};
}

Vec2 GLView::designToView(Vec2 p) const {
    Size d = getDesignResolutionSize();
    return {p.x * getScaleX(), (d.height - p.y) * getScaleY()};
}

} // namespace engine
