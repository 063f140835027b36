// The trace: one ordered stream of everything the program does to the outside world.
// Subsystems emit events; sinks (in memory for tests, JSON Lines for the runner) receive them.
// With no sink attached, `Trace::enabled()` is false and callers skip building events.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using TraceValue = std::variant<bool, int64_t, double, std::string, std::vector<std::string>>;

class TraceEvent {
  public:
    explicit TraceEvent(std::string ev) : ev_(std::move(ev)) {}

    TraceEvent& add(const std::string& key, bool v) { return put(key, v); }
    TraceEvent& add(const std::string& key, int v) { return put(key, int64_t(v)); }
    TraceEvent& add(const std::string& key, int64_t v) { return put(key, v); }
    TraceEvent& add(const std::string& key, double v) { return put(key, v); }
    TraceEvent& add(const std::string& key, float v) { return put(key, double(v)); }
    TraceEvent& add(const std::string& key, const char* v) { return put(key, std::string(v)); }
    TraceEvent& add(const std::string& key, std::string v) { return put(key, std::move(v)); }
    TraceEvent& add(const std::string& key, std::vector<std::string> v) {
        return put(key, std::move(v));
    }

    const std::string& ev() const { return ev_; }
    double t() const { return t_; }
    uint64_t frame() const { return frame_; }
    void stamp(double t, uint64_t frame) {
        t_ = t;
        frame_ = frame;
    }

    bool has(const std::string& key) const { return find(key) != nullptr; }
    const TraceValue* find(const std::string& key) const;
    // Typed reads for tests; a missing or differently typed field gives the empty value.
    std::string str(const std::string& key) const;
    double num(const std::string& key) const;
    bool flag(const std::string& key) const;

    // {"t":..,"frame":..,"ev":..,fields in the order added}
    std::string toJson() const;

  private:
    // Out of line: inlined into every caller, GCC's release build misreads the variant move.
    TraceEvent& put(const std::string& key, TraceValue v);

    std::string ev_;
    double t_ = 0;
    uint64_t frame_ = 0;
    std::vector<std::pair<std::string, TraceValue>> fields_;
};

class TraceSink {
  public:
    virtual ~TraceSink() = default;
    virtual void write(const TraceEvent& event) = 0;
};

class Trace {
  public:
    static void attach(TraceSink* sink);
    static void detach(TraceSink* sink);
    static bool enabled();
    // Stamps the event with the current clock and hands it to every sink.
    static void emit(TraceEvent event);
    // The Director sets the virtual time and frame number at the start of each frame.
    static void setClock(double seconds, uint64_t frame);
    static double time();
    static uint64_t frame();
};

class MemoryTraceSink : public TraceSink {
  public:
    void write(const TraceEvent& event) override;
    std::vector<TraceEvent> events() const;
    std::vector<TraceEvent> ofType(const std::string& ev) const;
    size_t count(const std::string& ev) const { return ofType(ev).size(); }
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<TraceEvent> events_;
};

// Writes one JSON object per line to a file ("-" is standard output).
class JsonLinesTraceSink : public TraceSink {
  public:
    explicit JsonLinesTraceSink(const std::string& path);
    ~JsonLinesTraceSink() override;
    bool ok() const { return file_ != nullptr; }
    void write(const TraceEvent& event) override;

  private:
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
};

// JSON helpers shared by the trace and other writers of JSON text.
std::string jsonQuote(const std::string& text);
// Shortest readable form that keeps a decimal point: 1.0, 0.2, 0.914.
std::string jsonNumber(double value);

} // namespace engine
