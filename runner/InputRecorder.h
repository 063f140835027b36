// --record: writes what the player did in the window as a scenario script that replays
// headless to the same trace. Every window frame is one frame of virtual time, so the waits
// between events are whole frames; touches are written in design points.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace runner {

struct Options;

class InputRecorder {
  public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Opens the file and writes the header (how to replay it, and what the host answers);
    // false when it cannot be written.
    bool open(const Options& options);
    bool isOpen() const { return file_ != nullptr; }

    // One frame has passed.
    void frame() { ++pendingFrames_; }
    // Finger 0 is written without its id, as scripts spell the first finger.
    void touch(const char* phase, engine::Vec2 design, int id = 0);
    // Any other scenario line ("key back", "host saveShareCallback", "review rate").
    void line(const std::string& text);

  private:
    void flushWait();

    std::FILE* file_ = nullptr;
    uint64_t pendingFrames_ = 0;
};

} // namespace runner
