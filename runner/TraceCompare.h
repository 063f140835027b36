// Where two runs part (`qorvash --compare A.jsonl B.jsonl`): the first line where their traces
// differ and its frame, the first state hash that differs, and, when both runs kept dumps
// (or were made with --dump-on-diff), the nodes and fields that differ there.
#pragma once

#include "runner/TraceReading.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace runner {

// The dumps --dump-on-diff adds are not compared: a run made with it and one made without are
// the same run.
struct Parting {
    bool same = true;
    // The first differing line of each, 0-based; a trace that ended has its size there.
    size_t indexA = 0, indexB = 0;
    uint64_t frame = 0; // the earlier of the two lines' frames
    std::optional<size_t> hashA, hashB; // the first differing state_hash lines
};

Parting findParting(const TraceText& a, const TraceText& b);

// "PATH: FIELD A -> B" for each field that differs, "only in A: PATH (TYPE)" for a node that
// one side lacks, in the order of A's nodes, then B's.
std::vector<std::string> dumpDifferences(const DumpText& a, const DumpText& b);

// The dump of each run that shows where they part, as files the traces name; nothing when
// they kept none.
struct DumpPair {
    std::string fileA, fileB;
    uint64_t frameA = 0, frameB = 0;
};
// `differ` says whether two dump files differ; the pair of kept dumps chosen is the first that
// does.
std::optional<DumpPair> partingDumps(const TraceText& a, const TraceText& b, const Parting& parting,
                                     const std::function<bool(const DumpPair&)>& differ);

// Reads both files and prints where they part; 0 the same, 1 they differ, 2 a bad file.
int compareTraceFiles(const std::string& fileA, const std::string& fileB);

} // namespace runner
