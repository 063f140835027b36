// WebView: the browser page's canvas as a GL view, with a WebGL 1 context made from the
// attributes every view asks for. Its backing store is the frame size; the page's style
// decides how large it shows. The page's events become the view's handlers: mouse and touch
// as fingers in canvas pixels (the mouse is finger 0, each touch its own finger), Escape,
// Backspace and the browser's back navigation as the back key (the view keeps one history
// entry of its own until released), the page hidden and shown.
// The browser runs the frame loop.
#pragma once

#include "engine/input/Event.h"
#include "engine/platform/GLView.h"

#include <functional>
#include <string>

namespace engine {

class WebView : public GLView {
  public:
    struct Handlers {
        std::function<void(TouchPhase phase, int id, Vec2 pixels)> finger;
        std::function<void(bool pressed)> backKey;
        std::function<void(bool hidden)> pageHidden;
    };

    // Null, with a log line, when the page has no such canvas or no WebGL 1 for it.
    static WebView* create(const std::string& name, Size frameSize,
                           const std::string& canvas = "#canvas");
    ~WebView() override;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    bool isOpenGLReady() const override { return context_ > 0; }
    void makeCurrent() override;
    // The browser shows the frame when the frame callback returns.
    void swapBuffers() override {}
    void end() override;

    // Calls `frame` once for each frame the browser draws, with the page's clock in ms,
    // until stopFrameLoop.
    static void runFrameLoop(std::function<void(double nowMs)> frame);
    static void stopFrameLoop();
    // The browser's back navigation leaves the page again, past the entry the view kept.
    static void releaseBackNavigation();

    // Page events that reach the view from outside html5.h's callbacks.
    void handleBackNavigation();
    const Handlers& handlers() const { return handlers_; }
    const std::string& canvas() const { return canvas_; }
    // CSS pixels of the canvas to its backing store's pixels.
    Vec2 toPixels(double cssX, double cssY) const;

  private:
    WebView(const std::string& name, Size frameSize, std::string canvas)
        : GLView(name, frameSize), canvas_(std::move(canvas)) {}
    bool initContext();
    void listen();

    std::string canvas_;
    int context_ = 0;
    Handlers handlers_;
};

} // namespace engine
