// Particle files for the fx tests, written from key/value pairs, and the base64 and deflate
// encoders that embedded pictures are made with.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fxtest {

// The value is kept as finished text; the flag only decides between a <string> and a <real>
// element.
struct Key {
    std::string name;
    std::string value;
    bool text = false;
};

inline Key real(const std::string& name, double v) {
    // std::to_string writes six decimals: 0.125 becomes "0.125000", and anything finer is rounded
    // away.
    return {name, std::to_string(v)};
}
inline Key text(const std::string& name, const std::string& v) {
    return {name, v, true};
}

// Keys are written in the given order, and a repeated name is written again. Nothing is escaped,
// so names and values must not contain & or <.
inline std::string particleFile(const std::vector<Key>& keys) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const Key& k : keys) {
        out += "<key>" + k.name + "</key>";
        out += k.text ? "<string>" + k.value + "</string>\n" : "<real>" + k.value + "</real>\n";
    }
    return out + "</dict></plist>\n";
}

inline std::string encodeBase64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form one 24-bit number, with zeros for missing ones, which is then cut into
        // four 6-bit digits. The single byte 0x4D gives 0x4D0000, digits 19 and 16, so "TQ==".
        const uint32_t n = uint32_t(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? uint32_t(bytes[i + 2]) : 0);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
        // Particle files wrap their data in lines.
        if (i % 57 == 54) out += "\n  ";
    }
    return out;
}

// windowBits 15 writes a zlib stream, 15 + 16 a gzip one.
inline std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& raw, int windowBits) {
    z_stream s{};
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. With room for the worst case, a single deflate
    // call with Z_FINISH completes the stream, so no loop is needed.
    std::vector<uint8_t> out(deflateBound(&s, uLong(raw.size())) + 32);
    s.next_in = const_cast<Bytef*>(raw.data());
    s.avail_in = uInt(raw.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    // The buffer was sized for the worst case; only total_out bytes were written.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

} // namespace fxtest
