// Log output, and the counting of repeated lines.
#include "engine/core/Log.h"

#include "engine/core/Trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

std::atomic<bool> echo{true};
std::atomic<bool> debugEcho{true};

// So many different repeating texts in one run means they are not repeats: past that, lines
// are written as they come.
constexpr size_t kCountedTexts = 1024;

// Here debug records which form logged the text first, and unsaid counts the repeats swallowed
// since the last line written for it.
struct Repeats {
    bool debug = false;
    unsigned unsaid = 0;
};

// Guards only the map below; both users let go of it before calling emit, so no thread waits on
// another's output.
std::mutex repeatsMutex;
std::map<std::string, Repeats> repeats;

// The terminal copy needs both the caller's flag and the global echo, while the trace gets the
// line either way.
void emit(bool toTerminal, const std::string& text) {
    if (toTerminal && echo) std::fprintf(stderr, "%s\n", text.c_str());
    if (Trace::enabled()) Trace::emit(TraceEvent("log").add("text", text));
}

std::string format(const char* format, va_list args) {
    // Text past 1023 characters is cut, so long lines that differ only after that point count as
    // one repeating text.
    char buf[1024];
    std::vsnprintf(buf, sizeof buf, format, args);
    return buf;
}

std::string repeatLine(const std::string& text, unsigned times) {
    return text + " (repeated " + std::to_string(times) + " more time" + (times == 1 ? ")" : "s)");
}

// The text itself the first time; then nothing until kRepeatsPerLine repeats are unsaid.
void emitRepeating(bool debug, const std::string& text) {
    std::string line = text;
    {
        std::lock_guard<std::mutex> lock(repeatsMutex);
        auto found = repeats.find(text);
        if (found == repeats.end()) {
            // Once the map is full, a new text is written at each call, uncounted; texts already
            // in it go on being counted.
            if (repeats.size() < kCountedTexts) repeats.emplace(text, Repeats{debug, 0});
        } else if (++found->second.unsaid < kRepeatsPerLine) {
            return;
        } else {
            // The first call writes the text, the next 99 are silent, and the 101st writes "TEXT
            // (repeated 100 more times)" and starts again from zero.
            line = repeatLine(text, std::exchange(found->second.unsaid, 0));
        }
    }
    emit(!debug || debugEcho, line);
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

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    emit(true, text);
}

void debugLog(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    emit(debugEcho, text);
}

void logRepeating(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    emitRepeating(false, text);
}

void debugLogRepeating(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    emitRepeating(true, text);
}

void sayRepeatCounts() {
    std::map<std::string, Repeats> said;
    {
        std::lock_guard<std::mutex> lock(repeatsMutex);
        // Swapping empties the shared map in one step under the lock, so a text logged during the
        // loop below counts as new.
        said.swap(repeats);
    }
    for (const auto& [text, counted] : said)
        if (counted.unsaid > 0) emit(!counted.debug || debugEcho, repeatLine(text, counted.unsaid));
}

} // namespace engine
