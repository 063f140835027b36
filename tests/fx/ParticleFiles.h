// Particle files for the fx tests, written from key/value pairs.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace fxtest {

// The value is kept as written; the flag alone picks a string or a real element.
struct Key {
    std::string name;
    std::string value;
    bool text = false;
};

// std::to_string keeps six decimals, so 0.5 is written as 0.500000.
inline Key real(const std::string& name, double v) {
    return {name, std::to_string(v)};
}
inline Key text(const std::string& name, const std::string& v) {
    return {name, v, true};
}

// Keys keep their order and duplicates stay. Nothing is escaped, so names and values must not hold
// '<' or '&'.
inline std::string particleFile(const std::vector<Key>& keys) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const Key& k : keys) {
        out += "<key>" + k.name + "</key>";
        out += k.text ? "<string>" + k.value + "</string>\n" : "<real>" + k.value + "</real>\n";
    }
    return out + "</dict></plist>\n";
}

} // namespace fxtest
