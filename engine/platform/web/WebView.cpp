// The web canvas: its WebGL 1 context, the page's events through html5.h, and the frame loop
// the browser drives.
#include "engine/platform/web/WebView.h"

#include "engine/core/Log.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

namespace engine {
namespace {

// The view the page's back navigation reaches; the one view made last.
WebView* current = nullptr;

std::function<void(double)>& frameCallback() {
    static std::function<void(double)> callback;
    return callback;
}

// Takes no state from its argument: the callback comes from the static slot, and an empty slot
// makes the frame a no-op.
void runFrame(void*) {
    if (frameCallback()) frameCallback()(emscripten_get_now());
}

// Canvas-relative CSS pixels from a page position, through the canvas's box on the page.
EM_JS(void, webCanvasOffset, (const char* selector, double* left, double* top), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var box = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0};
    HEAPF64[left >> 3] = box.left;
    HEAPF64[top >> 3] = box.top;
});

// The CSS size the canvas shows at, which the page's style sets.
EM_JS(void, webCanvasCssSize, (const char* selector, double* width, double* height), {
    var canvas = document.querySelector(UTF8ToString(selector));
    HEAPF64[width >> 3] = canvas ? canvas.clientWidth : 0;
    HEAPF64[height >> 3] = canvas ? canvas.clientHeight : 0;
});

// Keeps one entry of our own on the history stack while the game runs, so the browser's back
// navigation stays on the page and is heard as the back key. A reload keeps the entry of the
// visit before, so none is added on top of it.
EM_JS(void, webListenForBackNavigation, (), {
    if (!(history.state && history.state.qorvash)) history.pushState({qorvash : true}, "");
    var back = function() {
        // The browser has already popped our entry when popstate fires. Pushing a new one gives
        // the next back navigation something to pop, so it stays on the page too.
        history.pushState({qorvash : true}, "");
        _engine_web_back_navigation();
    };
    window.addEventListener("popstate", back);
    Module.qorvashReleaseBack = function() {
        // The listener goes before history.back(): the popstate that call causes would otherwise
        // push the entry again and be heard as the back key.
        window.removeEventListener("popstate", back);
        if (history.state && history.state.qorvash) history.back();
    };
});

// Once the game has ended, the page's own entry goes, and back leaves the page.
EM_JS(void, webReleaseBackNavigation, (), {
    if (Module.qorvashReleaseBack) Module.qorvashReleaseBack();
    Module.qorvashReleaseBack = null;
});

// The event and the canvas's box are both measured from the browser's viewport, so their
// difference is the place within the canvas. With the canvas at left 100, shown 400 CSS pixels
// wide over an 800-pixel frame, clientX 150 gives 50, which toPixels turns into 100.
Vec2 pagePoint(const WebView& view, long clientX, long clientY) {
    double left = 0, top = 0;
    webCanvasOffset(view.canvas().c_str(), &left, &top);
    return view.toPixels(double(clientX) - left, double(clientY) - top);
}

// True from a left press on the canvas to its release. Moves and releases are heard on the whole
// window, and this flag keeps those that belong to no press on the canvas from reaching the
// handler.
bool mouseDown = false;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto* view = static_cast<WebView*>(data);
    const auto& finger = view->handlers().finger;
    // Browsers report button 0 for plain moves as well, so this test drops the other buttons'
    // presses and releases but lets moves through.
    if (!finger || event->button != 0) return EM_FALSE;
    const Vec2 at = pagePoint(*view, event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        mouseDown = true;
        finger(TouchPhase::Began, 0, at);
        return EM_TRUE;
    }
    if (!mouseDown) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) finger(TouchPhase::Moved, 0, at);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // Cleared before the handler runs, so the press is already over for whatever the handler
        // sets off.
        mouseDown = false;
        finger(TouchPhase::Ended, 0, at);
    }
    return EM_TRUE;
}

TouchPhase touchPhase(int type) {
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) return TouchPhase::Began;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) return TouchPhase::Moved;
    return type == EMSCRIPTEN_EVENT_TOUCHEND ? TouchPhase::Ended : TouchPhase::Cancelled;
}

// Each changed touch is its own finger; handled touches make no mouse events after them.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto* view = static_cast<WebView*>(data);
    const auto& finger = view->handlers().finger;
    if (!finger) return EM_FALSE;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list holds the touches still down as well as those that caused the event. Without
        // this test, a finger resting still would be reported as Moved, or even Began, whenever
        // another one acts.
        if (!touch.isChanged) continue;
        finger(touchPhase(type), int(touch.identifier), pagePoint(*view, touch.clientX, touch.clientY));
    }
    return EM_TRUE;
}

bool isBackKey(const EmscriptenKeyboardEvent& event) {
    return std::strcmp(event.key, "Escape") == 0 || std::strcmp(event.key, "Backspace") == 0;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    const auto& backKey = static_cast<WebView*>(data)->handlers().backKey;
    if (!backKey || !isBackKey(*event)) return EM_FALSE;
    // A held key sends repeated keydowns. They are kept from the handler, which sees one press and
    // one release, but still count as handled, so the browser does not act on them either.
    if (!event->repeat) backKey(type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    const auto& pageHidden = static_cast<WebView*>(data)->handlers().pageHidden;
    if (pageHidden) pageHidden(event->hidden != 0);
    return EM_FALSE;
}

} // namespace

// The caller owns the view returned. Listeners are added only after the context exists, so a view
// deleted here for failing has never given its pointer to the browser.
WebView* WebView::create(const std::string& name, Size frameSize, const std::string& canvas) {
    auto* view = new WebView(name, frameSize, canvas);
    if (view->initContext()) {
        view->listen();
        current = view;
        return view;
    }
    delete view;
    return nullptr;
}

WebView::~WebView() {
    end();
    // A view made later may have taken `current` over; only the view it still points to may clear
    // it.
    if (current == this) current = nullptr;
}

bool WebView::initContext() {
    const char* target = canvas_.c_str();
    const Size size = getFrameSize();
    // Sets the backing store's size, not the size shown on the page. As the first call that needs
    // the canvas, it also finds out whether the page has one.
    if (emscripten_set_canvas_element_size(target, int(size.width), int(size.height)) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        log("web view: the page has no canvas '%s'", target);
        return false;
    }
    const GLContextAttrs wanted = getGLContextAttrs();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = wanted.alphaBits > 0;
    attrs.depth = wanted.depthBits > 0;
    attrs.stencil = wanted.stencilBits > 0;
    attrs.antialias = EM_FALSE;
    // The page then composites the canvas as premultiplied colour, the form the textures and the
    // default blend function use.
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    context_ = emscripten_webgl_create_context(target, &attrs);
    // Valid handles are positive, and a failure comes back as zero or a negative result code. The
    // code is logged, then replaced by 0, the value that isOpenGLReady, makeCurrent and end take
    // as no context.
    if (context_ <= 0) {
        log("web view: no WebGL 1 context for '%s' (%d)", target, context_);
        context_ = 0;
        return false;
    }
    makeCurrent();
    return true;
}

void WebView::listen() {
    const char* target = canvas_.c_str();
    emscripten_set_mousedown_callback(target, this, EM_TRUE, onMouse);
    // Moves and releases are taken from the window, not the canvas, so a drag that leaves the
    // canvas is still followed and its release is not missed. Touch events need no such care: they
    // keep going to the element the touch began on.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    // The popstate listener is not one of html5.h's, so end() leaves it in place. It is added once
    // for the page and finds its view through `current`, so a view made later needs no listener of
    // its own.
    static bool historyHooked = false;
    if (!historyHooked) webListenForBackNavigation();
    historyHooked = true;
}

void WebView::makeCurrent() {
    if (context_ > 0) emscripten_webgl_make_context_current(context_);
}

void WebView::end() {
    // Makes a second call harmless, such as the destructor's after an explicit end(). Without a
    // context there are no listeners to remove, since listen() runs only after initContext has
    // succeeded.
    if (context_ <= 0) return;
    // The listeners hold a raw pointer to this view and must be gone before it is deleted. The
    // call removes all the listeners registered through html5.h, whichever code added them.
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(context_);
    context_ = 0;
}

Vec2 WebView::toPixels(double cssX, double cssY) const {
    double width = 0, height = 0;
    webCanvasCssSize(canvas_.c_str(), &width, &height);
    const Size size = getFrameSize();
    // A canvas that is missing or not laid out reports a size of 0; the point is then returned
    // unscaled instead of being divided by zero.
    if (width <= 0 || height <= 0) return {float(cssX), float(cssY)};
    // Each axis has its own scale, so a canvas stretched by the page's style still maps correctly.
    // For a 1136x640 frame shown at 568x320, the CSS point (100, 50) becomes (200, 100).
    return {float(cssX * size.width / width), float(cssY * size.height / height)};
}

// A back navigation is a single event with no release, so both halves of a key press are sent at
// once; a handler that waits for the release would otherwise never act.
void WebView::handleBackNavigation() {
    if (!handlers_.backKey) return;
    handlers_.backKey(true);
    handlers_.backKey(false);
}

void WebView::releaseBackNavigation() {
    webReleaseBackNavigation();
}

void WebView::runFrameLoop(std::function<void(double nowMs)> frame) {
    frameCallback() = std::move(frame);
    // A rate of 0 ties the loop to the browser's animation frames. With the last argument false
    // the call returns at once, so whatever the frame callback refers to must outlive the caller's
    // stack.
    emscripten_set_main_loop_arg(runFrame, nullptr, 0, EM_FALSE);
}

void WebView::stopFrameLoop() {
    emscripten_cancel_main_loop();
    frameCallback() = nullptr;
}

} // namespace engine

// Called by the page's popstate listener.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_back_navigation() {
    // Without a live view the navigation is dropped, though the page's listener has already put
    // its history entry back.
    if (engine::current) engine::current->handleBackNavigation();
}
