// HeadlessView: a GL view with no window, for the headless runner, tests and benchmarks.
// An EGL pbuffer of the frame size on Mesa's surfaceless platform, with a GLES2 context made
// from the attributes every view asks for.
#pragma once

#include "engine/platform/GLView.h"

#include <EGL/egl.h>

#include <cstdint>

namespace engine {

class HeadlessView : public GLView {
  public:
    // Null, with a log line, when EGL cannot give a display, config, surface or context.
    static HeadlessView* create(const std::string& name, Size frameSize);
    ~HeadlessView() override;

    bool isOpenGLReady() const override { return context_ != EGL_NO_CONTEXT; }
    void makeCurrent() override;
    void swapBuffers() override;
    // A new size makes a new pbuffer of that size for the same context.
    void setDrawableSize(Size size) override;
    // How long the last swap waited for the rasteriser to finish the frame: what a benchmark
    // takes off a frame's time to give the engine's own part.
    double lastFrameWaitSeconds() const { return lastWait_; }
    uint64_t framesSwapped() const { return swaps_; }

  private:
    HeadlessView(const std::string& name, Size frameSize) : GLView(name, frameSize) {}
    bool initEGL(Size drawable);
    bool makeSurface(Size size);

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    double lastWait_ = 0;
    uint64_t swaps_ = 0;
};

} // namespace engine
