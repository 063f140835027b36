// Reading a page's query.
#include "runner/PageQuery.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace runner {
namespace {

// Query keys that are runner value options of the same name.
const std::set<std::string> kOptionKeys = {"ads", "host-ad", "rating", "seed"};
// Nine digits keep the number at or below 999999999, which fits even a 32-bit long, so strtol in
// readPause cannot overflow.
constexpr size_t kMaxPauseDigits = 9;

// Gives 0 to 15, or -1 for a character that is no hex digit; unescape relies on the -1 to tell a
// broken escape before it computes with the value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX and '+' as a form encodes them; a broken escape stays as it is.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The two digits are then skipped here and
            // the '%' by the loop's own step.
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool isControl(char c) {
    // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would be
    // negative and count as control characters.
    return (unsigned char)c < 0x20 || c == 0x7f;
}

bool hasControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(), isControl);
}

bool readPause(const std::string& value, long& out) {
    // Digits only, so the sign and leading spaces that strtol accepts are refused. On false, out
    // keeps its value.
    if (value.empty() || value.size() > kMaxPauseDigits ||
        value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::strtol(value.c_str(), nullptr, 10);
    return true;
}

// Reads one key and value into the page's options; "" or what is wrong.
std::string readPair(const std::string& key, const std::string& value, PageOptions& page) {
    if (key == "pause") {
        if (readPause(value, page.pauseAfter)) return "";
        return "query parameter 'pause' wants a frame count, got '" + value + "'";
    }
    if (key == "log") {
        // "log" and "log=" both arrive with an empty value and are accepted.
        if (!value.empty()) return "query parameter 'log' takes no value, got '" + value + "'";
        page.options.showLog = true;
        return "";
    }
    if (!kOptionKeys.count(key)) return "unknown query parameter '" + key + "'";
    const std::string error = readOptionValue("--" + key, value, page.options);
    return error.empty() ? "" : "query parameter '" + key + "' " + error;
}

// Shows control characters as \xNN, so that the message itself stays one clean line.
std::string printable(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        if (!isControl(c)) {
            out += c;
            continue;
        }
        out += "\\x";
        out += kHex[(unsigned char)c >> 4];
        out += kHex[(unsigned char)c & 15];
    }
    return out;
}

// Starts from fresh defaults, so pairs read before the bad one leave no trace.
PageQueryResult refused(const std::string& error) {
    return {defaultPageOptions(), error};
}

} // namespace

PageOptions defaultPageOptions() {
    PageOptions page;
    page.options.ads = AdsAnswer::None;
    page.options.hostAd = false;
    page.options.ratingPrompt = false;
    return page;
}

PageQueryResult parsePageQuery(const std::string& query) {
    PageOptions page = defaultPageOptions();
    std::set<std::string> seen;
    // An empty query makes one pass with an empty pair. After the last pair start is size + 1,
    // which ends the loop.
    for (size_t start = 0; start <= query.size();) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        // Splitting comes before decoding, so an encoded "%26" or "%3D" stays part of its key or
        // value.
        const std::string key = unescape(pair.substr(0, equals));
        const std::string value =
            equals == std::string::npos ? "" : unescape(pair.substr(equals + 1));
        // Checked on the decoded text, so "%00" is caught too, and before the messages below print
        // key or value unchanged.
        if (hasControl(key) || hasControl(value))
            return refused("query parameter '" + printable(key) + "' holds a control character ('" +
                           printable(value) + "')");
        // Compares decoded keys: "seed=1&s%65ed=2" counts as a repeat.
        if (!seen.insert(key).second)
            return refused("query parameter '" + key + "' is given twice");
        if (std::string error = readPair(key, value, page); !error.empty()) return refused(error);
    }
    return {page, ""};
}

} // namespace runner
