// WindowView: a resizable SDL2 window with a GLES2 context made from the attributes every
// view asks for. Events are the runner's to poll (through the SDL window); a resize is
// passed on with setFrameSize so the design frame keeps filling the window.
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

  private:
    WindowView(const std::string& name, Size frameSize) : GLView(name, frameSize) {}
    bool initWindow();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace engine
