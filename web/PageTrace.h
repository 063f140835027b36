// The trace of a page run: every event goes to the page as the same JSON Lines text the
// native runner writes (Module.qorvashTrace, one string a line), and a settings flush is
// remembered so the frame can have the settings folder persisted after it.
#pragma once

#include "engine/core/Trace.h"

namespace web {

class PageTrace : public engine::TraceSink {
  public:
    void write(const engine::TraceEvent& event) override;
    // Whether the settings were flushed since the last ask.
    bool takeFlush();

  private:
    bool flushed_ = false;
};

} // namespace web
