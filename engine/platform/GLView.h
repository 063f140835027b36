// GLView: a surface with a GL context (headless EGL, an SDL2 window or a web canvas). It maps
// the frame's pixels (origin top-left) onto the design resolution (origin bottom-left). A view
// that knows its drawable fits the frame into it with the design's proportions, letterboxed,
// whatever the drawable's shape; the one fit serves the window and the headless surface alike.
// setDesignResolutionSize's policy is not read: whatever it names, the frame is letterboxed.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <string>

namespace engine {

// The renderer orders by z on the CPU and clips with the scissor: it needs neither depth nor
// stencil, so by default a context has none. A colour-only framebuffer is also what lets
// Mesa's llvmpipe draw screen-aligned sprites on its fast rectangle path.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 0, stencilBits = 0;
};

enum class ResolutionPolicy { ExactFit };

class GLView {
  public:
    virtual ~GLView() = default;

    // Attributes every view asks for when it makes its context.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The platform's windowed view, made on request by a factory the platform installs (the
    // desktop's SDL2 window). Without one, createWindowed logs a line and gives null.
    using WindowFactory = std::function<GLView*(const std::string& name)>;
    static void setWindowFactory(WindowFactory factory);
    static GLView* createWindowed(const std::string& name);

    const std::string& getViewName() const { return name_; }
    // The size in pixels of the frame the game is drawn in.
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(Size size) { frameSize_ = size; }
    // The whole surface in pixels, bars and frame; empty for a view that sizes its frame itself.
    Size getDrawableSize() const { return drawable_; }
    // A new drawable size: the frame is fitted into it again.
    virtual void setDrawableSize(Size size);
    // Where the frame's first pixel is in the drawable: (0, 0) when the frame fills it, else
    // the frame is letterboxed in a larger drawable (GL's counting, from the bottom-left).
    int getFrameOriginX() const { return frameOriginX_; }
    int getFrameOriginY() const { return frameOriginY_; }
    void setFrameOrigin(int x, int y) {
        frameOriginX_ = x;
        frameOriginY_ = y;
    }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design frame; the frame size while no design resolution is set.
    Size getDesignResolutionSize() const;
    float getScaleX() const;
    float getScaleY() const;
    // Window pixels to design-frame points, and back.
    Vec2 viewToDesign(Vec2 viewPoint) const;
    Vec2 designToView(Vec2 designPoint) const;

    virtual bool isOpenGLReady() const = 0;
    // Makes this view's context current.
    virtual void makeCurrent() {}
    virtual void swapBuffers() = 0;
    virtual void end() {}

  protected:
    explicit GLView(std::string name, Size frameSize)
        : name_(std::move(name)), frameSize_(frameSize) {}

  private:
    // The frame as large as fits in the drawable with the design's proportions, centred; the
    // whole drawable while no design resolution is set.
    void fitFrame();

    std::string name_;
    Size frameSize_;
    Size drawable_;
    int frameOriginX_ = 0, frameOriginY_ = 0;
    Size design_;
};

} // namespace engine
