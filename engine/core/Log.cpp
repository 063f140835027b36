// Debug log output.
#include "engine/core/Log.h"

#include "engine/core/Trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {
namespace {
std::atomic<bool> echo{true};
}

void setLogEcho(bool on) {
    echo = on;
}

void log(const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (echo) std::fprintf(stderr, "%s\n", buf);
    if (Trace::enabled()) Trace::emit(TraceEvent("log").add("text", std::string(buf)));
}

} // namespace engine
