// EGL set-up of the headless view: surfaceless display, pbuffer surface, GLES2 context.
#include "engine/platform/headless/HeadlessView.h"

#include "engine/core/Log.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <chrono>
#include <cstring>

namespace engine {
namespace {

// Opens EGL without a window and renders into an off-screen pbuffer. create() runs initEGL, where
// each step needs the handle of the one before: display, config, context, surface, then making
// them current. Handles start as the EGL_NO_ values, and the destructor and setDrawableSize read
// from them how far the set-up got. A resize replaces the surface under the same context, so GL
// objects live on.
EGLDisplay openDisplay() {
    // Mesa's surfaceless platform needs no window system; the default display is the fallback.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The query made without a display gives null where EGL does not support client extensions.
    if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY) return display;
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

} // namespace

HeadlessView* HeadlessView::create(const std::string& name, Size frameSize) {
    auto* view = new HeadlessView(name, frameSize);
    if (view->initEGL(frameSize)) return view;
    // The destructor releases whatever initEGL had made before it failed.
    delete view;
    return nullptr;
}

HeadlessView::~HeadlessView() {
    if (display_ == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a surface or context that is still current, so both are let go
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
}

bool HeadlessView::initEGL(Size drawable) {
    display_ = openDisplay();
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
        log("headless view: no EGL display (error 0x%x)", eglGetError());
        // Cleared so that the destructor makes no EGL calls on a display that never initialised.
        display_ = EGL_NO_DISPLAY;
        return false;
    }
    const GLContextAttrs attrs = getGLContextAttrs();
    // EGL takes the bit sizes as minimums, so the chosen config may have more than was asked for.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,   EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT, EGL_RED_SIZE,    attrs.redBits,
                                    EGL_GREEN_SIZE,     attrs.greenBits, EGL_BLUE_SIZE,
                                    attrs.blueBits,     EGL_ALPHA_SIZE,  attrs.alphaBits,
                                    EGL_DEPTH_SIZE,     attrs.depthBits, EGL_STENCIL_SIZE,
                                    attrs.stencilBits,  EGL_NONE};
    EGLint count = 0;
    // Finding no match is not an error to EGL: the call succeeds with a count of 0, so both are
    // checked.
    if (!eglChooseConfig(display_, configAttribs, &config_, 1, &count) || count < 1) {
        log("headless view: no EGL config for the context attributes");
        return false;
    }
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttribs);
    if (context_ == EGL_NO_CONTEXT) {
        log("headless view: no GLES2 context (error 0x%x)", eglGetError());
        return false;
    }
    if (!makeSurface(drawable)) return false;
    // The base version only records the size; the override in this class could make a second
    // pbuffer.
    GLView::setDrawableSize(drawable);
    makeCurrent();
    return true;
}

bool HeadlessView::makeSurface(Size size) {
    const EGLint attribs[] = {EGL_WIDTH, EGLint(size.width), EGL_HEIGHT, EGLint(size.height),
                              EGL_NONE};
    // The new surface is made before the old one goes, so a failed resize leaves the view with a
    // working surface.
    EGLSurface surface = eglCreatePbufferSurface(display_, config_, attribs);
    if (surface == EGL_NO_SURFACE) {
        log("headless view: no %dx%d pbuffer (error 0x%x)", int(size.width), int(size.height),
            eglGetError());
        return false;
    }
    if (surface_ != EGL_NO_SURFACE) {
        // Releases the old surface so that it is really destroyed. Nothing is current afterwards,
        // and the caller has to call makeCurrent().
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroySurface(display_, surface_);
    }
    surface_ = surface;
    return true;
}

void HeadlessView::makeCurrent() {
    if (!eglMakeCurrent(display_, surface_, surface_, context_))
        log("headless view: cannot make the context current (error 0x%x)", eglGetError());
}

void HeadlessView::swapBuffers() {
    // A pbuffer has no back buffer, so nothing hands the frame to the rasteriser: the driver
    // would queue every frame drawn, and memory grow with the run's length. Waiting for each
    // frame also keeps fewer frames in flight than a flush, and runs faster on llvmpipe.
    const auto start = std::chrono::steady_clock::now();
    glFinish();
    // Only the wait for glFinish is timed; the swap below is left out.
    lastWait_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++swaps_;
    eglSwapBuffers(display_, surface_);
}

void HeadlessView::setDrawableSize(Size size) {
    if (size == getDrawableSize()) return;
    // Before there is a context only the size is recorded. When the pbuffer cannot be made, the
    // recorded size stays the old one and so still fits the surface.
    if (context_ != EGL_NO_CONTEXT && !makeSurface(size)) return;
    GLView::setDrawableSize(size);
    if (context_ != EGL_NO_CONTEXT) makeCurrent();
}

} // namespace engine
