// Reading a page's query.
#include "runner/PageQuery.h"

#include <cstdlib>
#include <set>
#include <vector>

namespace runner {
namespace {

// Query keys that are runner options of the same name.
const std::set<std::string> kOptionKeys = {"ads", "host-ad", "seed"};
// Nine digits reach 999999999 at most, which fits even a 32-bit long, so the strtol in readPause
// cannot overflow.
constexpr size_t kMaxPauseDigits = 9;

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
            // "%2B" gives 2 * 16 + 11 = 43, a '+'. It goes straight to the output and is not
            // looked at again, so it stays a plus and does not turn into a space.
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Digits only: a sign, a space or an empty value is refused, and `out` then keeps what it had.
bool readPause(const std::string& value, long& out) {
    if (value.empty() || value.size() > kMaxPauseDigits ||
        value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::strtol(value.c_str(), nullptr, 10);
    return true;
}

PageQueryResult refused(std::string error) {
    return {PageOptions(), std::move(error)};
}

} // namespace

PageQueryResult parsePageQuery(const std::string& query) {
    PageOptions page;
    std::vector<std::string> args;
    // `<=` lets an empty query or a trailing '&' yield one empty pair, which is skipped; after the
    // last pair `start` is size + 1 and the loop ends.
    for (size_t start = 0; start <= query.size();) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        // The pair is split before it is decoded, so an encoded '&' or '=' stays part of its key
        // or value. Without '=' the whole pair is the key and the value is empty.
        const std::string key = unescape(pair.substr(0, equals));
        const std::string value =
            equals == std::string::npos ? "" : unescape(pair.substr(equals + 1));
        if (key == "pause") {
            if (!readPause(value, page.pauseAfter))
                return refused("pause wants a frame count, got '" + value + "'");
        } else if (kOptionKeys.count(key)) {
            // "ads=none&seed=3" becomes --ads none --seed 3; the values are checked by
            // parseOptions, not here.
            args.push_back("--" + key);
            args.push_back(value);
        } else {
            return refused("unknown query key '" + key + "'");
        }
    }
    OptionsResult parsed = parseOptions(args);
    // A position in this message counts the arguments built above, not places in the query.
    if (!parsed.error.empty()) return refused(parsed.error);
    page.options = parsed.options;
    return {page, ""};
}

} // namespace runner
