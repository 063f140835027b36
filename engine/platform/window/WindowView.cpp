// SDL2 window and GLES2 context of the desktop player.
#include "engine/platform/window/WindowView.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

WindowView* WindowView::create(const std::string& name, Size frameSize) {
    // The caller owns the view returned. A failure partway through initWindow may leave a window
    // open; deleting the view closes it through end().
    auto* view = new WindowView(name, frameSize);
    if (view->initWindow()) return view;
    delete view;
    return nullptr;
}

WindowView::~WindowView() {
    end();
}

bool WindowView::initWindow() {
    // SDL video that is already running is used as it is; the subsystem is started only when
    // nothing else has done so.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("window view: no SDL video (%s)", SDL_GetError());
        return false;
    }
    const GLContextAttrs attrs = getGLContextAttrs();
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both calls; later changes would not affect this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Size size = getFrameSize();
    window_ = SDL_CreateWindow(getViewName().c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, int(size.width), int(size.height),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        log("window view: no window (%s)", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log("window view: no GLES2 context (%s)", SDL_GetError());
        return false;
    }
    makeCurrent();
    // The real drawable may not have the size asked for, so the frame is fitted once here, before
    // anything is drawn.
    fitDrawable();
    return true;
}

// The drawable can differ from the window's size on high-density screens.
void WindowView::fitDrawable() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // With no drawable area to fit into, the last fit is kept.
    if (w <= 0 || h <= 0) return;
    setDrawableSize({float(w), float(h)});
}

Vec2 WindowView::windowToFrame(int x, int y) const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    if (w <= 0 || h <= 0) return {float(x), float(y)};
    // Window coordinates are scaled to drawable pixels first, then shifted by the frame's corner.
    // With an 800x600 window, a 1600x1200 drawable and a 1600x900 frame at origin (0, 150), the
    // point (400, 300) scales to (800, 600); `top` is 1200 - 150 - 900 = 150, so the result is
    // (800, 450).
    const float px = float(x) * float(pw) / float(w), py = float(y) * float(ph) / float(h);
    // The origin counts from the bottom; the bar above the frame is as tall as the one below
    // or one pixel shorter.
    const float top = float(ph) - float(getFrameOriginY()) - getFrameSize().height;
    return {px - float(getFrameOriginX()), py - top};
}

void WindowView::makeCurrent() {
    if (window_ && context_) SDL_GL_MakeCurrent(window_, context_);
}

void WindowView::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void WindowView::end() {
    // The context goes before the window it was made for. Both pointers are then cleared, so the
    // destructor can call end() again after an explicit call, and isOpenGLReady turns false.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

} // namespace engine
