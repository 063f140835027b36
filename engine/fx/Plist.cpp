// Plist: XML property lists through pugixml, into a tree of PlistValue.
#include "engine/fx/Plist.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

using Kind = PlistValue::Kind;

// readValue and the two container readers call each other, so it is declared ahead of them. A
// failure at any depth fills out.error and returns nullopt, and each caller passes that straight
// up, so the innermost message is the one reported.
std::optional<PlistValue> readValue(const pugi::xml_node& node, size_t depth, PlistResult& out);

std::optional<PlistValue> readDict(const pugi::xml_node& node, size_t depth, PlistResult& out) {
    PlistValue dict(Kind::Dict, {});
    std::map<std::string, ptrdiff_t> keyAt;
    std::string key;
    ptrdiff_t at = 0;
    // Kept apart from the key text, so that an empty key element still counts as a key waiting for
    // its value.
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Stray text between the entries is skipped; only elements count as keys or values.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            if (haveKey) {
                out.error = "key \"" + key + "\" has no value";
                return std::nullopt;
            }
            key = child.child_value();
            at = child.offset_debug();
            haveKey = true;
            continue;
        }
        if (!haveKey) {
            out.error = std::string("<") + child.name() + "> in a dict without a key";
            return std::nullopt;
        }
        std::optional<PlistValue> value = readValue(child, depth + 1, out);
        if (!value) return std::nullopt;
        // emplace leaves an existing entry alone, so a third copy of a key is also reported
        // against the first position.
        if (auto [first, fresh] = keyAt.emplace(key, at); !fresh)
            out.repeatedKeys.push_back("key \"" + key + "\" at byte " +
                                       std::to_string(first->second) + " is given again at byte " +
                                       std::to_string(at) + "; the later value is kept");
        // Assignment through operator[] replaces an earlier value, which is what makes the later
        // one win.
        dict.entries()[key] = std::move(*value);
        haveKey = false;
    }
    if (haveKey) {
        out.error = "key \"" + key + "\" has no value";
        return std::nullopt;
    }
    return dict;
}

std::optional<PlistValue> readArray(const pugi::xml_node& node, size_t depth, PlistResult& out) {
    PlistValue array(Kind::Array, {});
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::optional<PlistValue> value = readValue(child, depth + 1, out);
        if (!value) return std::nullopt;
        array.items().push_back(std::move(*value));
    }
    return array;
}

std::optional<PlistValue> readValue(const pugi::xml_node& node, size_t depth, PlistResult& out) {
    const std::string name = node.name();
    // Only containers are checked, before the recursion goes down. The top value has depth 0, so
    // with a limit of 64 containers at depths 0 to 63 are read and one at depth 64 is refused,
    // while a string there still passes.
    if ((name == "dict" || name == "array") && depth >= kPlistDepthLimit) {
        out.error = "containers nested deeper than " + std::to_string(kPlistDepthLimit);
        return std::nullopt;
    }
    if (name == "dict") return readDict(node, depth, out);
    if (name == "array") return readArray(node, depth, out);
    if (name == "string") return PlistValue(Kind::String, node.child_value());
    if (name == "real") return PlistValue(Kind::Real, node.child_value());
    if (name == "integer") return PlistValue(Kind::Integer, node.child_value());
    if (name == "true") return PlistValue(Kind::Bool, "true");
    if (name == "false") return PlistValue(Kind::Bool, "false");
    if (name == "data") return PlistValue(Kind::Data, node.child_value());
    if (name == "date") return PlistValue(Kind::Date, node.child_value());
    out.error = "unknown element <" + name + ">";
    return std::nullopt;
}

} // namespace

double PlistValue::asNumber(double fallback) const {
    if (kind_ == Kind::Bool) return text_ == "true" ? 1.0 : 0.0;
    if (kind_ != Kind::Real && kind_ != Kind::Integer && kind_ != Kind::String) return fallback;
    const char* begin = text_.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod stops at the first character it cannot use, so "12px" gives 12. When nothing
    // converts, as with "abc" or empty text, end stays at begin and the fallback is returned.
    return end == begin ? fallback : value;
}

// The pointer leads into this value's own map, so it must not be used after the value or that
// entry is gone.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (kind_ != Kind::Dict) return nullptr;
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

PlistResult parsePlist(const char* data, size_t size) {
    PlistResult result;
    pugi::xml_document doc;
    // load_buffer parses a copy of the bytes, and each PlistValue holds its text in its own
    // string, so the result outlives both the caller's buffer and doc.
    const pugi::xml_parse_result parsed = doc.load_buffer(data, size);
    if (!parsed) {
        result.error = std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " +
                       parsed.description();
        return result;
    }
    pugi::xml_node top = doc.document_element();
    // The <plist> wrapper is customary but some writers leave it out.
    if (std::strcmp(top.name(), "plist") == 0)
        top =
            top.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    // Catches a document without a root element as well as a plist wrapper with no element inside:
    // both leave a null node here.
    if (!top) {
        result.error = "no value in the document";
        return result;
    }
    result.root = readValue(top, 0, result);
    return result;
}

} // namespace engine
