// Parsing trace lines and dumps with nlohmann's JSON reader, its exceptions turned off.
#include "runner/TraceReading.h"

#include <nlohmann/json.hpp>

namespace runner {
namespace {

using Json = nlohmann::ordered_json;

// Turns trace and dump text into the plain structs that a comparison works on. readTrace cuts the
// text into lines and gives each to readLine, which checks it, copies out its fields and builds
// its key; readDump does the like for a scene's nodes. Parsing yields a discarded value on bad
// JSON instead of throwing, and both readers stop at the first fault with `error` set, so callers
// must test that before using the rest.
constexpr size_t kMaxShownText = 80;

// The replace handler swaps invalid UTF-8 for a substitute character, where the default one would
// throw. The ordered JSON type keeps the fields as written, so their order counts in a key.
std::string jsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string field(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// Files by their names alone: two runs of one script may write into different folders.
void cutPaths(Json& object) {
    // Only the event's own fields are cut, not nested ones. "/tmp/a/x.png" and "/tmp/b/x.png" both
    // become "x.png"; a name without a slash stays whole, because npos + 1 is 0.
    for (auto& [key, value] : object.items())
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            if (key == "file" || (!text.empty() && text[0] == '/'))
                value = text.substr(text.find_last_of('/') + 1);
        }
}

std::string shown(const std::string& line) {
    return line.size() <= kMaxShownText ? line : line.substr(0, kMaxShownText) + "...";
}

// The event of one line; "" in `error` when it is one.
TraceLine readLine(const std::string& line, size_t number, std::string& error) {
    TraceLine out;
    Json event = Json::parse(line, nullptr, false);
    const bool object = !event.is_discarded() && event.is_object();
    const auto frame = object ? event.find("frame") : event.end();
    const auto t = object ? event.find("t") : event.end();
    // The end tests stand before each dereference. A negative or fractional frame is refused.
    if (!object || frame == event.end() || !frame->is_number_unsigned() || t == event.end() ||
        !t->is_number() || field(event, "ev").empty()) {
        error = "not a trace line (an object with t, frame and ev): " + shown(line);
        return out;
    }
    out.number = number;
    out.frame = frame->get<uint64_t>();
    out.t = t->get<double>();
    out.ev = field(event, "ev");
    out.text = line;
    out.scene = field(event, "scene");
    out.hash = field(event, "hash");
    out.file = field(event, "file");
    const auto dump = event.find("dump");
    out.dumpFollows = dump != event.end() && dump->is_boolean() && dump->get<bool>();
    // Erased only after dumpFollows has been read from it.
    if (out.ev == "state_hash") event.erase("dump");
    // Comes after out.file is copied, since opening the dump later needs the uncut path.
    cutPaths(event);
    out.key = jsonText(event);
    return out;
}

} // namespace

TraceText readTrace(const std::string& text, const std::string& name) {
    TraceText trace;
    size_t number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Blank lines are counted before they are skipped, so errors name the line as an editor
        // shows it.
        ++number;
        if (line.empty()) continue;
        std::string error;
        TraceLine event = readLine(line, number, error);
        if (!error.empty()) {
            trace.error = name + ":" + std::to_string(number) + ": " + error;
            return trace;
        }
        trace.lines.push_back(std::move(event));
    }
    return trace;
}

DumpText readDump(const std::string& text, const std::string& name) {
    DumpText dump;
    const Json value = Json::parse(text, nullptr, false);
    const auto nodes = value.is_object() ? value.find("nodes") : value.end();
    if (value.is_discarded() || !value.is_object() || nodes == value.end() || !nodes->is_array()) {
        dump.error = name + ": not a scene dump (an object with scene and nodes)";
        return dump;
    }
    dump.scene = field(value, "scene");
    for (const Json& node : *nodes) {
        if (!node.is_object() || !node.contains("path") || !node["path"].is_string()) {
            dump.error = name + ": a node without its path";
            return dump;
        }
        DumpNode read;
        read.path = node["path"].get<std::string>();
        for (const auto& [key, v] : node.items())
            if (key != "path") read.fields.emplace_back(key, jsonText(v));
        dump.nodes.push_back(std::move(read));
    }
    return dump;
}

} // namespace runner
