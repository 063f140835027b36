// Traces and dumps as --compare reads them: the text up to the first blank line is one run's,
// the rest the other's. Every line is an event or one error naming the file and the line, and
// finding where two runs part never fails on what was read.
#include "runner/TraceCompare.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find("\n\n");
    const std::string a = text.substr(0, cut);
    const std::string b = cut == std::string::npos ? "" : text.substr(cut + 2);
    const runner::TraceText traceA = runner::readTrace(a, "a.jsonl");
    const runner::TraceText traceB = runner::readTrace(b, "b.jsonl");
    if (!traceA.error.empty() && traceA.error.rfind("a.jsonl:", 0) != 0) std::abort();
    if (traceA.error.empty() && traceB.error.empty()) {
        const runner::Parting parting = runner::findParting(traceA, traceB);
        if (parting.same && traceA.lines.size() != traceB.lines.size()) std::abort();
        runner::partingDumps(traceA, traceB, parting, [](const runner::DumpPair&) { return true; });
    }
    const runner::DumpText dumpA = runner::readDump(a, "a.json");
    const runner::DumpText dumpB = runner::readDump(b, "b.json");
    if (dumpA.error.empty() && dumpB.error.empty()) runner::dumpDifferences(dumpA, dumpB);
    return 0;
}
