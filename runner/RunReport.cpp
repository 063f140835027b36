// Keeping a run for its report and writing the page at the end.
#include "runner/RunReport.h"

#include "engine/storage/FileUtils.h"
#include "runner/Options.h"
#include "runner/ReportPage.h"
#include "runner/ReportPicture.h"
#include "runner/RunFailure.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace runner {
namespace {

// Collects trace events while a run plays and turns them into one page when it ends. write() runs
// for each event once the constructor has attached the sink, copying screenshot bytes and trace
// lines into run_. finish() detaches, fills in the run's closing facts, encodes the pictures and
// writes the page. Both hold mutex_ while they touch run_, and an empty file name switches the
// whole class off.
std::string today() {
    const std::time_t now = std::time(nullptr);
    char text[40] = "";
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&now));
    return text;
}

// A failed run's line: what the runner noted, else the last thing the engine logged.
std::string failingLine(const ReportRun& run) {
    if (!notedFailure().empty()) return notedFailure();
    // Searched from the back, so the latest kept log event wins; its name holds the logged text.
    const auto log = std::find_if(run.events.rbegin(), run.events.rend(),
                                  [](const ReportEvent& e) { return e.ev == "log"; });
    if (log != run.events.rend()) return log->name;
    return "the run ended with exit code " + std::to_string(run.exitCode);
}

} // namespace

RunReport::RunReport(std::string file, std::vector<std::string> commandLine)
    : file_(std::move(file)) {
    run_.commandLine = std::move(commandLine);
    // Tests the member, because the parameter has been moved from by now.
    if (!file_.empty()) engine::Trace::attach(this);
}

RunReport::~RunReport() {
    if (!file_.empty()) engine::Trace::detach(this);
}

void RunReport::write(const engine::TraceEvent& event) {
    std::lock_guard lock(mutex_);
    const std::string& ev = event.ev();
    // Captures go to the data folder, which a headless run removes at its end.
    if ((ev == "shot" || ev == "capture") && event.flag("ok")) {
        const std::string file = event.str("file");
        run_.shots.push_back({event.t(), event.frame(), file,
                              engine::readFileWithin(file, engine::FileKind::Picture).bytes, ""});
    }
    // Shots were stored above, so they are kept even past this limit. The 50001st event is the
    // first one only counted.
    if (run_.events.size() >= kMaxEvents) {
        ++run_.eventsLeftOut;
        return;
    }
    ReportEvent kept{event.t(), event.frame(), ev, event.toJson(), "", false};
    if (ev == "scene_running") kept.name = event.str("name");
    if (ev == "log") kept.name = event.str("text");
    if (ev == "monkey") kept.name = event.str("op"), kept.played = event.has("event");
    run_.events.push_back(std::move(kept));
}

int RunReport::finish(int exitCode, const Options* options) {
    if (file_.empty()) return exitCode;
    // Detached before the lock is taken: an event traced from this thread further down would
    // otherwise re-enter write() and lock the same mutex twice.
    engine::Trace::detach(this);
    std::lock_guard lock(mutex_);
    run_.exitCode = exitCode;
    run_.version = versionText();
    if (!run_.version.empty() && run_.version.back() == '\n') run_.version.pop_back();
    run_.date = today();
    if (options) {
        run_.seed = options->seed;
        if (options->mode == Mode::Monkey) run_.monkeyEvents = options->monkeyEvents;
    }
    if (exitCode == 1 || exitCode == 2) run_.failure = failingLine(run_);
    // These point into run_.shots, so that vector must not grow until the pictures are made.
    // Results are matched back to shots by index.
    std::vector<const std::vector<uint8_t>*> pngs;
    for (const ReportShot& shot : run_.shots)
        pngs.push_back(&shot.png);
    const std::vector<std::string> pictures = reportPictures(pngs);
    for (size_t i = 0; i < pictures.size(); ++i)
        run_.shots[i].picture = pictures[i];
    const std::string page = reportPage(run_);
    if (engine::FileUtils::getInstance()->writeFileAtomically(file_, page)) return exitCode;
    std::fprintf(stderr, "qorvash: cannot write the report to '%s'\n", file_.c_str());
    return exitCode == 0 ? 1 : exitCode;
}

std::string reportFileOf(const std::vector<std::string>& args) {
    // Stopping one short of the end means a trailing --report with no value gives "". The first
    // --report wins.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--report") return args[i + 1];
    return "";
}

} // namespace runner
