// The page's trace lines.
#include "web/PageTrace.h"

#include <emscripten.h>

namespace web {
namespace {

// Passes trace events to the page as JSON strings and keeps a flag for flushes until it is asked
// for.
EM_JS(void, pageTraceLine, (const char* line), {
    (Module.qorvashTrace = Module.qorvashTrace || []).push(UTF8ToString(line));
});

// When each scene first ran, ms since navigation: the page's loading figures.
EM_JS(void, pageSceneRunning, (const char* name), {
    var scenes = Module.qorvashScenesMs = Module.qorvashScenesMs || {};
    var key = UTF8ToString(name);
    if (scenes[key] === undefined) scenes[key] = performance.now();
});

} // namespace

void PageTrace::write(const engine::TraceEvent& event) {
    pageTraceLine(event.toJson().c_str());
    if (event.ev() == "scene_running") {
        pageSceneRunning(event.str("name").c_str());
        ++scenesRun_;
    }
    if (event.ev() == "flush") flushed_ = true;
}

bool PageTrace::takeFlush() {
    // Reading clears the flag, so several flushes between two asks count once.
    const bool flushed = flushed_;
    flushed_ = false;
    return flushed;
}

} // namespace web
