// Recording play as a scenario script.
#include "runner/InputRecorder.h"

#include "game/bridge/HostActivity.h"
#include "runner/Options.h"

namespace runner {

// Writes play as script lines, turning the frames counted since the last written line into one
// wait before the next. Touches and other lines flush that count first, and the destructor flushes
// it once more, so idle time at the end of the play is kept. When no file is open, they write
// nothing.
InputRecorder::~InputRecorder() {
    if (!file_) return;
    flushWait();
    std::fclose(file_);
}

bool InputRecorder::open(const Options& options) {
    file_ = std::fopen(options.recordFile.c_str(), "w");
    if (!file_) return false;
    std::fprintf(file_,
                 "# Recorded in the qorvash window. Replay with a fresh data folder:\n"
                 "#   qorvash --headless --script %s --seed %u --size %dx%d --data NEW_FOLDER\n",
                 options.recordFile.c_str(), options.seed, int(options.size.width),
                 int(options.size.height));
    std::fprintf(file_, "host-result %s %s\n", HostActivity::kShowFullAd.name,
                 options.hostAd ? "true" : "false");
    std::fflush(file_);
    return true;
}

void InputRecorder::touch(const char* phase, engine::Vec2 design, int id) {
    if (!file_) return;
    flushWait();
    if (id == 0)
        std::fprintf(file_, "%s %.3f %.3f\n", phase, design.x, design.y);
    else
        std::fprintf(file_, "%s %.3f %.3f %d\n", phase, design.x, design.y, id);
}

void InputRecorder::line(const std::string& text) {
    if (!file_) return;
    flushWait();
    std::fprintf(file_, "%s\n", text.c_str());
    // Pushed to the file at once, while touch lines may stay in the stdio buffer until a later
    // flush.
    std::fflush(file_);
}

void InputRecorder::flushWait() {
    if (pendingFrames_ == 0) return;
    // 90 pending frames become a wait of 1.500000 seconds.
    std::fprintf(file_, "wait %.6f\n", double(pendingFrames_) / 60.0);
    pendingFrames_ = 0;
}

} // namespace runner
