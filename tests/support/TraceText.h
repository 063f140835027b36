// The trace as tests compare it: events as JSON without their clock fields, and the log lines.
#pragma once

#include "engine/core/Trace.h"

#include <string>
#include <vector>

// {"ev":...,fields} of the event, without "t" and "frame".
inline std::string traceBody(const engine::TraceEvent& event) {
    const std::string json = event.toJson();
    return "{" + json.substr(json.find("\"ev\""));
}

// The texts of the "log" events, in order.
inline std::vector<std::string> logTexts(const engine::MemoryTraceSink& sink) {
    std::vector<std::string> lines;
    for (const engine::TraceEvent& e : sink.ofType("log"))
        lines.push_back(e.str("text"));
    return lines;
}
