// Plist: a reader for XML property lists (dict, array, string, real, integer, true, false,
// data, date). Values keep their text form; typed reads convert on demand. Binary property
// lists are not read: one fails as XML that does not parse.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// How deep arrays and dicts may nest; deeper documents are refused as bad files, so that
// reading them cannot exhaust the stack.
inline constexpr size_t kPlistDepthLimit = 64;

class PlistValue {
  public:
    enum class Kind { String, Real, Integer, Bool, Data, Date, Array, Dict };

    PlistValue() = default;
    PlistValue(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    // Numbers, booleans and numeric strings read as numbers; anything else gives `fallback`.
    double asNumber(double fallback) const;
    std::vector<PlistValue>& items() { return items_; }
    const std::vector<PlistValue>& items() const { return items_; }
    std::map<std::string, PlistValue>& entries() { return entries_; }
    const std::map<std::string, PlistValue>& entries() const { return entries_; }
    // A dictionary entry, or null when absent or when this is not a dictionary.
    const PlistValue* find(const std::string& key) const;

  private:
    Kind kind_ = Kind::String;
    std::string text_;
    std::vector<PlistValue> items_;
    std::map<std::string, PlistValue> entries_;
};

struct PlistResult {
    std::optional<PlistValue> root;
    std::string error;
    // One line for each key a dict gives twice, with both places; the later value is kept.
    std::vector<std::string> repeatedKeys;
};

// Parses a whole document; on failure (a deeper nesting than kPlistDepthLimit included) `root` is
// empty and `error` says what is wrong.
PlistResult parsePlist(const char* data, size_t size);

} // namespace engine
