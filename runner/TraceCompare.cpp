// Comparing two runs' traces and dumps.
#include "runner/TraceCompare.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace runner {
namespace {

// Finds where two runs part and prints it. compareTraceFiles reads both traces, findParting walks
// their lines in step by key, and partingDumps picks a pair of dumps whose nodes dumpDifferences
// then matches by path. The helpers hand each other indexes into TraceText::lines, so leaving dump
// lines out of the comparison does not shift the positions reported. Dumps announced by a state
// hash are kept apart from those a script kept, because only the latter count as part of the run.
constexpr size_t kMaxDifferencesShown = 40;

std::vector<size_t> hashLines(const TraceText& trace) {
    std::vector<size_t> lines;
    for (size_t i = 0; i < trace.lines.size(); ++i)
        if (trace.lines[i].ev == "state_hash") lines.push_back(i);
    return lines;
}

// The time t is not looked at here although it is part of a line's key, so two traces can part
// while their state hashes agree.
bool sameState(const TraceLine& a, const TraceLine& b) {
    return a.frame == b.frame && a.scene == b.scene && a.hash == b.hash;
}

// Whether line `i` is a dump --dump-on-diff wrote: the state hash before it announced it.
bool isStateDump(const TraceText& trace, size_t i) {
    // The test for i > 0 guards the unsigned i - 1 from wrapping on the first line.
    return i > 0 && trace.lines[i - 1].dumpFollows && trace.lines[i].ev == "dump";
}

// Every line but the dumps that --dump-on-diff wrote.
std::vector<size_t> comparedLines(const TraceText& trace) {
    std::vector<size_t> lines;
    for (size_t i = 0; i < trace.lines.size(); ++i)
        if (!isStateDump(trace, i)) lines.push_back(i);
    return lines;
}

void findHashParting(const TraceText& a, const TraceText& b, Parting& parting) {
    const std::vector<size_t> ha = hashLines(a), hb = hashLines(b);
    const size_t n = std::min(ha.size(), hb.size());
    // Hashes are paired by their order, the k-th of A with the k-th of B, and a pair with equal
    // hashes still differs when its frames do.
    for (size_t k = 0; k < n; ++k)
        if (!sameState(a.lines[ha[k]], b.lines[hb[k]])) {
            parting.hashA = ha[k];
            parting.hashB = hb[k];
            return;
        }
    // The shared hashes agree, so the parting is the first extra one of the longer trace. With 5
    // hashes in A and 3 in B, n is 3, hashA becomes ha[3] and hashB stays empty.
    if (ha.size() > n) parting.hashA = ha[n];
    if (hb.size() > n) parting.hashB = hb[n];
}

// The file of the dump --dump-on-diff wrote with the last changed hash at or before `at`.
std::optional<std::pair<std::string, uint64_t>> stateDump(const TraceText& trace, size_t at) {
    // Counts down from `at` to 0 without wrapping the unsigned index: for `at` 2 it visits 2, 1
    // and 0. Going back is right because an unchanged hash writes no dump, so the last one written
    // still shows the state at `at`.
    for (size_t i = at + 1; i-- > 0;) {
        if (trace.lines[i].ev != "state_hash" || !trace.lines[i].dumpFollows) continue;
        if (i + 1 < trace.lines.size() && trace.lines[i + 1].ev == "dump")
            return std::make_pair(trace.lines[i + 1].file, trace.lines[i + 1].frame);
        // An announced dump whose line is missing gives nothing; searching further back would
        // return a dump of an older, different state.
        return std::nullopt;
    }
    return std::nullopt;
}

// Dumps a script kept (those that do not follow a state hash).
std::vector<const TraceLine*> keptDumps(const TraceText& trace) {
    // The pointers lead into trace.lines, so the trace must outlive them and stay unchanged.
    std::vector<const TraceLine*> dumps;
    for (size_t i = 0; i < trace.lines.size(); ++i)
        if (trace.lines[i].ev == "dump" && !isStateDump(trace, i)) dumps.push_back(&trace.lines[i]);
    return dumps;
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A dump named in a trace: where the run wrote it, or beside the trace.
std::optional<std::string> readDumpFile(const std::string& file, const std::string& traceFile) {
    // A relative name is tried from the working directory first, then from the trace's folder:
    // "shots/a.json" named in "out/run.jsonl" is then looked for as "out/shots/a.json". An
    // absolute path has no second place to look.
    if (std::optional<std::string> text = readText(file)) return text;
    if (file.empty() || file[0] == '/') return std::nullopt;
    return readText((std::filesystem::path(traceFile).parent_path() / file).string());
}

std::string describeLine(const TraceText& trace, size_t index, const std::string& name) {
    // findParting sets the index to the number of lines for a trace that ended first.
    if (index >= trace.lines.size())
        return name + ": (the trace ends after " + std::to_string(trace.lines.size()) + " lines)";
    return name + ":" + std::to_string(trace.lines[index].number) + ": " + trace.lines[index].text;
}

std::string describeHash(const TraceText& trace, std::optional<size_t> index,
                         const std::string& name) {
    if (!index) return name + ": no state hash there";
    const TraceLine& line = trace.lines[*index];
    return name + ": frame " + std::to_string(line.frame) + ", " + line.scene + " " + line.hash;
}

void printDumpDifferences(const DumpPair& pair, const std::string& fileA,
                          const std::string& fileB) {
    const std::optional<std::string> textA = readDumpFile(pair.fileA, fileA);
    const std::optional<std::string> textB = readDumpFile(pair.fileB, fileB);
    // Failing here only costs the node list; compareTraceFiles still returns 1, as the traces have
    // already been found to differ.
    if (!textA || !textB) {
        std::printf("the dumps %s and %s cannot both be read\n", pair.fileA.c_str(),
                    pair.fileB.c_str());
        return;
    }
    const DumpText a = readDump(*textA, pair.fileA), b = readDump(*textB, pair.fileB);
    if (!a.error.empty() || !b.error.empty()) {
        std::printf("%s\n", (a.error.empty() ? b.error : a.error).c_str());
        return;
    }
    const std::vector<std::string> differences = dumpDifferences(a, b);
    std::printf("nodes that differ (A: %s at frame %llu, B: %s at frame %llu):\n",
                pair.fileA.c_str(), static_cast<unsigned long long>(pair.frameA),
                pair.fileB.c_str(), static_cast<unsigned long long>(pair.frameB));
    if (differences.empty()) std::printf("  none\n");
    // With 45 differences, 40 are printed and the line below says that 5 more exist.
    for (size_t i = 0; i < differences.size() && i < kMaxDifferencesShown; ++i)
        std::printf("  %s\n", differences[i].c_str());
    if (differences.size() > kMaxDifferencesShown)
        std::printf("  ... and %zu more\n", differences.size() - kMaxDifferencesShown);
}

// Returns the value as the JSON text readDump stored, so a string keeps its quotes; a node without
// the field gives an empty text.
std::string fieldsText(const DumpNode& node, const char* key) {
    for (const auto& [name, value] : node.fields)
        if (name == key) return value;
    return "";
}

} // namespace

Parting findParting(const TraceText& a, const TraceText& b) {
    Parting parting;
    const std::vector<size_t> la = comparedLines(a), lb = comparedLines(b);
    const size_t n = std::min(la.size(), lb.size());
    size_t i = 0;
    // Stops at the first pair of keys that differ or at the end of the shorter list. If A has 10
    // compared lines, B has 12 and the first ten match, i ends at 10: A has ended there and B's
    // eleventh line is the parting.
    while (i < n && a.lines[la[i]].key == b.lines[lb[i]].key)
        ++i;
    if (i == la.size() && i == lb.size()) return parting;
    parting.same = false;
    parting.indexA = i < la.size() ? la[i] : a.lines.size();
    parting.indexB = i < lb.size() ? lb[i] : b.lines.size();
    // The largest value stands in for a trace that has ended, so the minimum takes the other
    // trace's frame. Both cannot have ended here, as that case returned above.
    const uint64_t none = UINT64_MAX;
    parting.frame = std::min(i < la.size() ? a.lines[la[i]].frame : none,
                             i < lb.size() ? b.lines[lb[i]].frame : none);
    // Searched separately because the first differing line need not be a state hash; the hashes
    // may part later or not at all.
    findHashParting(a, b, parting);
    return parting;
}

std::vector<std::string> dumpDifferences(const DumpText& a, const DumpText& b) {
    std::vector<std::string> out;
    if (a.scene != b.scene) out.push_back("scene: " + a.scene + " -> " + b.scene);
    // Holds pointers into b.nodes. emplace keeps the first node of a repeated path, so later ones
    // with that path are not used for matching.
    std::map<std::string, const DumpNode*> inB;
    for (const DumpNode& node : b.nodes)
        inB.emplace(node.path, &node);
    std::map<std::string, const DumpNode*> inA;
    for (const DumpNode& node : a.nodes) {
        inA.emplace(node.path, &node);
        const auto other = inB.find(node.path);
        if (other == inB.end()) {
            out.push_back("only in A: " + node.path + " (" + fieldsText(node, "type") + ")");
            continue;
        }
        // Looked up by name, so the order of the fields within a node makes no difference.
        std::map<std::string, std::string> fieldsB(other->second->fields.begin(),
                                                   other->second->fields.end());
        for (const auto& [key, value] : node.fields) {
            const auto there = fieldsB.find(key);
            const std::string valueB = there == fieldsB.end() ? "(none)" : there->second;
            if (value != valueB)
                out.push_back(node.path + ": " + key + " " + value + " -> " + valueB);
        }
    }
    for (const DumpNode& node : b.nodes)
        if (!inA.count(node.path))
            out.push_back("only in B: " + node.path + " (" + fieldsText(node, "type") + ")");
    return out;
}

std::optional<DumpPair> partingDumps(const TraceText& a, const TraceText& b, const Parting& parting,
                                     const std::function<bool(const DumpPair&)>& differ) {
    if (parting.same) return std::nullopt;
    // Dumps written with the hashes come first, since they show the state at the parting itself.
    // Both runs need one; otherwise the dumps kept by the scripts are tried.
    if (parting.hashA && parting.hashB) {
        const auto da = stateDump(a, *parting.hashA), db = stateDump(b, *parting.hashB);
        if (da && db) return DumpPair{da->first, db->first, da->second, db->second};
    }
    const std::vector<const TraceLine*> ka = keptDumps(a), kb = keptDumps(b);
    for (size_t k = 0; k < ka.size() && k < kb.size(); ++k) {
        // A pair is skipped only when both its dumps precede the parting. For a parting at frame
        // 12, frames 10 and 11 are skipped, while 10 and 12 are tried.
        if (std::max(ka[k]->frame, kb[k]->frame) < parting.frame) continue;
        const DumpPair pair{ka[k]->file, kb[k]->file, ka[k]->frame, kb[k]->frame};
        // Asked last, because the caller's differ reads both files from disk.
        if (differ(pair)) return pair;
    }
    return std::nullopt;
}

int compareTraceFiles(const std::string& fileA, const std::string& fileB) {
    const std::optional<std::string> textA = readText(fileA), textB = readText(fileB);
    for (const auto& [text, file] : {std::pair(&textA, &fileA), std::pair(&textB, &fileB)})
        if (!*text) {
            std::fprintf(stderr, "qorvash: cannot read the trace '%s'\n", file->c_str());
            return 2;
        }
    const TraceText a = readTrace(*textA, fileA), b = readTrace(*textB, fileB);
    // Must precede the comparison: a trace with an error still holds the lines before the bad one
    // and would look like a run that ended early.
    for (const TraceText* trace : {&a, &b})
        if (!trace->error.empty()) {
            std::fprintf(stderr, "qorvash: %s\n", trace->error.c_str());
            return 2;
        }
    const Parting parting = findParting(a, b);
    if (parting.same) {
        std::printf("the runs are the same: %zu trace lines, %zu state hashes\n", a.lines.size(),
                    hashLines(a).size());
        return 0;
    }
    std::printf("the runs part at frame %llu:\n  %s\n  %s\n",
                static_cast<unsigned long long>(parting.frame),
                describeLine(a, parting.indexA, "A " + fileA).c_str(),
                describeLine(b, parting.indexB, "B " + fileB).c_str());
    if (parting.hashA || parting.hashB)
        std::printf("first differing state hash:\n  %s\n  %s\n",
                    describeHash(a, parting.hashA, "A").c_str(),
                    describeHash(b, parting.hashB, "B").c_str());
    else
        std::printf("the state hashes agree\n");
    // Compares optionals, so two unreadable files count as equal and are passed over, while one
    // unreadable file counts as a difference and is reported by printDumpDifferences.
    const auto differ = [&](const DumpPair& pair) {
        return readDumpFile(pair.fileA, fileA) != readDumpFile(pair.fileB, fileB);
    };
    if (const std::optional<DumpPair> dumps = partingDumps(a, b, parting, differ))
        printDumpDifferences(*dumps, fileA, fileB);
    return 1;
}

} // namespace runner
