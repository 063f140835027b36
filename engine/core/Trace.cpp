// Trace events, the global sink list and the two sinks.
#include "engine/core/Trace.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Callers build an event as a list of key and value fields; emit stamps it with the shared clock
// and passes it to the attached sinks under one mutex. The sink list, the enabled flag and the
// clock share one process-wide state, where flag and clock are atomics so that they can be read
// without the lock. One sink keeps copies in memory for queries, the other turns events into lines
// of JSON. Sinks are held as raw pointers, so a sink must be detached before it is destroyed.
struct TraceState {
    std::mutex mutex;
    std::vector<TraceSink*> sinks;
    std::atomic<bool> enabled{false};
    std::atomic<double> time{0};
    std::atomic<uint64_t> frame{0};
};

TraceState& state() {
    static TraceState s;
    return s;
}

// Tries the scalar alternatives in turn; what remains is the string list, so a list of a and b
// comes out as ["a","b"].
std::string valueJson(const TraceValue& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&v)) return jsonNumber(*d);
    if (auto s = std::get_if<std::string>(&v)) return jsonQuote(*s);
    std::string out = "[";
    for (const std::string& s : std::get<std::vector<std::string>>(v)) {
        // More than the opening bracket means an element is already written and a comma is due.
        if (out.size() > 1) out += ",";
        out += jsonQuote(s);
    }
    out += ']';
    return out;
}

} // namespace

std::string jsonQuote(const std::string& text) {
    std::string out = "\"";
    // Read as unsigned, bytes from 0x80 up fail the control character test below, so UTF-8 text
    // passes through unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
    return out;
}

std::string jsonNumber(double value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    std::string s = buf;
    // The format prints 1.0 as 1, which gets its .0 back here; 1000000 prints as 1e+06 and is left
    // alone.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

TraceEvent& TraceEvent::put(const std::string& key, TraceValue v) {
    fields_.emplace_back(key, std::move(v));
    return *this;
}

const TraceValue* TraceEvent::find(const std::string& key) const {
    // put does not look for duplicates: the first field added under a key is the one found, while
    // toJson writes them all.
    for (const auto& [k, v] : fields_)
        if (k == key) return &v;
    return nullptr;
}

std::string TraceEvent::str(const std::string& key) const {
    const TraceValue* v = find(key);
    if (!v) return {};
    if (auto s = std::get_if<std::string>(v)) return *s;
    return {};
}

double TraceEvent::num(const std::string& key) const {
    const TraceValue* v = find(key);
    if (!v) return 0;
    // Integers and booleans are converted, so a field of 3 reads as 3.0 and true as 1; strings and
    // lists give 0.
    if (auto d = std::get_if<double>(v)) return *d;
    if (auto i = std::get_if<int64_t>(v)) return double(*i);
    if (auto b = std::get_if<bool>(v)) return *b ? 1 : 0;
    return 0;
}

bool TraceEvent::flag(const std::string& key) const {
    const TraceValue* v = find(key);
    if (!v) return false;
    if (auto b = std::get_if<bool>(v)) return *b;
    return false;
}

std::string TraceEvent::toJson() const {
    char head[64];
    // Time is rounded to milliseconds: 1.23456 is written as 1.235.
    std::snprintf(head, sizeof head, "{\"t\":%.3f,\"frame\":%llu,\"ev\":", t_,
                  static_cast<unsigned long long>(frame_));
    std::string out = head + jsonQuote(ev_);
    for (const auto& [k, v] : fields_) {
        out += ',';
        out += jsonQuote(k);
        out += ':';
        out += valueJson(v);
    }
    out += '}';
    return out;
}

void Trace::attach(TraceSink* sink) {
    TraceState& s = state();
    std::lock_guard lock(s.mutex);
    // A sink attached twice keeps one entry, so it receives an event once and a single detach
    // removes it.
    if (std::find(s.sinks.begin(), s.sinks.end(), sink) == s.sinks.end()) s.sinks.push_back(sink);
    s.enabled = true;
}

void Trace::detach(TraceSink* sink) {
    TraceState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
    s.enabled = !s.sinks.empty();
}

bool Trace::enabled() {
    return state().enabled;
}

void Trace::emit(TraceEvent event) {
    TraceState& s = state();
    // Held while the sinks write, which gives them all the same order of events. A sink must
    // therefore not call emit, attach or detach from its write.
    std::lock_guard lock(s.mutex);
    event.stamp(s.time, s.frame);
    for (TraceSink* sink : s.sinks)
        sink->write(event);
}

void Trace::setClock(double seconds, uint64_t frame) {
    state().time = seconds;
    state().frame = frame;
}

double Trace::time() {
    return state().time;
}
uint64_t Trace::frame() {
    return state().frame;
}

void MemoryTraceSink::write(const TraceEvent& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
}

std::vector<TraceEvent> MemoryTraceSink::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<TraceEvent> MemoryTraceSink::ofType(const std::string& ev) const {
    std::lock_guard lock(mutex_);
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : events_)
        if (e.ev() == ev) out.push_back(e);
    return out;
}

void MemoryTraceSink::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

JsonLinesTraceSink::JsonLinesTraceSink(const std::string& path) {
    if (path == "-") {
        file_ = stdout;
        return;
    }
    file_ = std::fopen(path.c_str(), "w");
    // Standard output is borrowed: the destructor closes a file opened here but merely flushes
    // stdout.
    ownsFile_ = file_ != nullptr;
    if (!file_) std::fprintf(stderr, "trace: cannot open %s for writing\n", path.c_str());
}

JsonLinesTraceSink::~JsonLinesTraceSink() {
    if (ownsFile_)
        std::fclose(file_);
    else if (file_)
        std::fflush(file_);
}

void JsonLinesTraceSink::write(const TraceEvent& event) {
    if (!file_) return;
    std::string line = event.toJson();
    line += '\n';
    // Each line reaches the file whole as it happens, so a run killed at any point leaves
    // every event before the kill.
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

} // namespace engine
