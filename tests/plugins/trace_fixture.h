// Shared by the plug-in tests: an in-memory trace, a quiet log, an empty main-thread queue, and
// the trace fields of an event as JSON text without its time stamps.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Trace.h"
#include "tests/support/TraceText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plugins {

class TraceFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogEcho(false);
        engine::MainThreadQueue::instance().clear();
        engine::Trace::attach(&trace_);
    }
    void TearDown() override {
        engine::MainThreadQueue::instance().clear();
        engine::Trace::detach(&trace_);
        engine::setLogEcho(true);
    }

    // {"ev":...} of every event of that type, in order.
    std::vector<std::string> events(const std::string& ev) const {
        std::vector<std::string> out;
        for (const engine::TraceEvent& event : trace_.ofType(ev))
            out.push_back(traceBody(event));
        return out;
    }
    size_t logLines() const { return trace_.count("log"); }
    void drain() { engine::MainThreadQueue::instance().drain(); }

    engine::MemoryTraceSink trace_;
};

} // namespace plugins
