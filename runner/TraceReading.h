// Reading what a run left behind, for comparing two runs: its trace (JSON Lines, one event a
// line) and its scene dumps. Both are outside input: anything that is not a trace line or a
// dump gives an error naming the file and the line, never a crash.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace runner {

struct TraceLine {
    size_t number = 0; // 1-based, in the file
    uint64_t frame = 0;
    double t = 0;
    std::string ev;
    std::string text; // as written
    // As compared: the event's JSON with files and absolute paths cut to their file names,
    // since two runs of one script may write into different folders, and a state hash
    // without the mark of its dump.
    std::string key;
    // state_hash: the scene, the hash and whether a dump of that frame follows; dump: its file.
    std::string scene, hash, file;
    bool dumpFollows = false;
};

struct TraceText {
    std::vector<TraceLine> lines;
    std::string error; // "NAME:LINE: what is wrong"; empty when every line is an event
};

TraceText readTrace(const std::string& text, const std::string& name);

struct DumpNode {
    std::string path;
    // Every field but the path, in the dump's order, each as its JSON text.
    std::vector<std::pair<std::string, std::string>> fields;
};

struct DumpText {
    std::string scene;
    std::vector<DumpNode> nodes;
    std::string error; // "NAME: what is wrong"
};

DumpText readDump(const std::string& text, const std::string& name);

} // namespace runner
