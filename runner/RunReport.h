// The report of a headless run (--report FILE.html): while the run plays it keeps the trace
// and the screenshots written; at the end it writes one self-contained page of them, also
// when the run failed, with the failing line on top.
#pragma once

#include "engine/core/Trace.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace runner {

struct Options;

struct ReportEvent {
    double t = 0;
    uint64_t frame = 0;
    std::string ev;
    std::string line;    // the trace line
    std::string name;    // scene_running: the scene; monkey: the op; log: the text
    bool played = false; // monkey: one of the events played, not a burst's start
};

struct ReportShot {
    double t = 0;
    uint64_t frame = 0;
    std::string file;
    std::vector<uint8_t> png;
    std::string picture; // as the page embeds it; "" when the file is no picture
};

// Everything the page shows.
struct ReportRun {
    std::vector<std::string> commandLine;
    std::string version;
    std::string date;
    uint32_t seed = 0;
    uint32_t monkeyEvents = 0; // 0: not a monkey run
    int exitCode = 0;
    std::string failure; // the failing line; "" when the run did not fail
    std::vector<ReportEvent> events;
    size_t eventsLeftOut = 0;
    std::vector<ReportShot> shots;
};

class RunReport : public engine::TraceSink {
  public:
    // More events than this are counted, not drawn: the page stays small enough to open.
    static constexpr size_t kMaxEvents = 50000;

    // Listens to the trace for as long as it lives when `file` is not empty.
    RunReport(std::string file, std::vector<std::string> commandLine);
    ~RunReport() override;
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    void write(const engine::TraceEvent& event) override;

    // Writes the page of the run that ended with `exitCode` (options null: the command line
    // did not parse); the exit code to end with: 1 instead of 0 when the page is not written.
    int finish(int exitCode, const Options* options);

  private:
    std::string file_;
    std::mutex mutex_;
    ReportRun run_;
};

// The --report file of a command line, found even when the line as a whole does not parse;
// "" when it names none.
std::string reportFileOf(const std::vector<std::string>& args);

} // namespace runner
