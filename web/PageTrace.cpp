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

} // namespace

void PageTrace::write(const engine::TraceEvent& event) {
    pageTraceLine(event.toJson().c_str());
    if (event.ev() == "flush") flushed_ = true;
}

bool PageTrace::takeFlush() {
    // Reading clears the flag, so several flushes between two asks count once.
    const bool flushed = flushed_;
    flushed_ = false;
    return flushed;
}

} // namespace web
