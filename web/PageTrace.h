// The trace of a page run: every event goes to the page as the same JSON Lines text the
// native runner writes (Module.qorvashTrace, one string a line), each scene's first run is
// timed (Module.qorvashScenesMs), and a settings flush is remembered so the frame can have the
// settings folder persisted after it.
#pragma once

#include "engine/core/Trace.h"

namespace web {

class PageTrace : public engine::TraceSink {
  public:
    void write(const engine::TraceEvent& event) override;
    // Whether the settings were flushed since the last ask.
    bool takeFlush();
    // How many scenes have become the running one.
    int scenesRun() const { return scenesRun_; }

  private:
    bool flushed_ = false;
    int scenesRun_ = 0;
};

} // namespace web
