// WindowView: a resizable SDL2 window with a GLES2 context made from the attributes every
// view asks for. Events are the runner's to poll (through the SDL window). The frame keeps the
// design's proportions whatever the window's shape, at its first size or resized: it is shown
// letterboxed, as large as fits, and a point in the window is mapped into the frame through
// the same fit.
#pragma once

#include "engine/platform/GLView.h"

struct SDL_Window;

namespace engine {

class WindowView : public GLView {
  public:
    // Null, with a log line, when SDL cannot give the window or its context.
    static WindowView* create(const std::string& name, Size frameSize);
    ~WindowView() override;

    bool isOpenGLReady() const override { return context_ != nullptr; }
    void makeCurrent() override;
    void swapBuffers() override;
    void end() override;
    SDL_Window* getWindow() const { return window_; }
    // Fits the frame into the window's drawable again (after a resize).
    void fitDrawable();
    // A point in window coordinates (origin top-left) to frame pixels (origin top-left); a
    // point on a bar lies outside the frame.
    Vec2 windowToFrame(int x, int y) const;

  private:
    WindowView(const std::string& name, Size frameSize) : GLView(name, frameSize) {}
    bool initWindow();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace engine
