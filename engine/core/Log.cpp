// Log output.
#include "engine/core/Log.h"

#include "engine/core/Trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {
namespace {

// A line is formatted once, then goes to standard error if the switches allow and to the trace
// whenever tracing is on, whatever the switches say. Both switches are atomic, so one thread may
// change them while another logs.
std::atomic<bool> echo{true};
std::atomic<bool> debugEcho{true};

void write(bool toTerminal, const char* format, va_list args) {
    char buf[1024];
    // Longer text is cut to 1023 characters, for the terminal and the trace alike.
    std::vsnprintf(buf, sizeof buf, format, args);
    if (toTerminal && echo) std::fprintf(stderr, "%s\n", buf);
    if (Trace::enabled()) Trace::emit(TraceEvent("log").add("text", std::string(buf)));
}

} // namespace

void setLogEcho(bool on) {
    echo = on;
}

bool logEcho() {
    return echo;
}

void setDebugEcho(bool on) {
    debugEcho = on;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(true, format, args);
    va_end(args);
}

void debugLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(debugEcho, format, args);
    va_end(args);
}

} // namespace engine
