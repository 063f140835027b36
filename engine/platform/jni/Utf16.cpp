// Strict UTF-8 decoding and UTF-8 encoding of UTF-16 text.
#include "engine/platform/jni/Utf16.h"

namespace engine::jni {
namespace {

// Converts between UTF-8 and UTF-16 one code point at a time, putting U+FFFD where the input is
// malformed, so neither direction fails. utf8ToUtf16 lets decode check and consume the bytes, then
// splits large code points into surrogate pairs. utf16ToUtf8 joins the pairs again and lets append
// write one to four bytes.
constexpr char32_t kReplacement = 0xFFFD;

// The range the second byte of a sequence led by `lead` must fall in, after RFC 3629:
// no overlong forms, no surrogates, nothing above U+10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second) {
    if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
    if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
    if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
    return second >= 0x80 && second <= 0xBF;
}

// Zero marks a byte that cannot lead: a stray continuation byte, 0xC0 and 0xC1 (overlong forms),
// or 0xF5 and above.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes one code point at `i` and moves past it, or past the ill-formed part of it.
char32_t decode(std::string_view text, size_t& i) {
    unsigned char lead = static_cast<unsigned char>(text[i++]);
    int length = sequenceLength(lead);
    if (length == 1) return lead;
    if (length == 0) return kReplacement;
    // Keeps the payload bits of the lead. For E2 82 AC the mask is 0x0F, leaving 2; the two
    // continuation bytes then make 0x82 and 0x20AC.
    char32_t code = lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        if (i >= text.size()) return kReplacement;
        unsigned char next = static_cast<unsigned char>(text[i]);
        bool fits = k == 1 ? secondByteFits(lead, next) : (next & 0xC0) == 0x80;
        // The offending byte is not consumed, as it may start a character of its own: E2 41 gives
        // U+FFFD, then "A".
        if (!fits) return kReplacement;
        code = (code << 6) | (next & 0x3F);
        ++i;
    }
    return code;
}

void append(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

bool isHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t code = decode(utf8, i);
        if (code < 0x10000) {
            out += char16_t(code);
            continue;
        }
        // U+1F600 leaves 0xF600: the upper ten bits give 0xD83D, the lower ten 0xDE00.
        code -= 0x10000;
        out += char16_t(0xD800 + (code >> 10));
        out += char16_t(0xDC00 + (code & 0x3FF));
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char16_t unit = utf16[i];
        // The bounds test comes before the look ahead, so a high surrogate at the very end counts
        // as unpaired.
        if (isHigh(unit) && i + 1 < utf16.size() && isLow(utf16[i + 1])) {
            append(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (utf16[++i] - 0xDC00));
            continue;
        }
        append(out, isHigh(unit) || isLow(unit) ? kReplacement : char32_t(unit));
    }
    return out;
}

} // namespace engine::jni
