// EmbeddedImage: base64 decoding and zlib/gzip inflation of embedded pictures.
#include "engine/fx/EmbeddedImage.h"

#include <zlib.h>

#include <cctype>

namespace engine {

namespace {

// Turns base64 text into compressed bytes and inflates those in 16 KiB chunks, with an upper bound
// on the result. unpackEmbeddedImage chains the two steps and words its error by the one that
// failed. Failure at either step gives nullopt, not the bytes produced so far.
int base64Digit(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text) {
    std::vector<uint8_t> out;
    // Four digits carry three bytes, so this covers the whole result; whitespace and padding just
    // make it a little generous.
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    bool padded = false;
    for (unsigned char c : text) {
        if (std::isspace(c)) continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const int digit = base64Digit(c);
        // A digit after padding is refused as well, since padding may only end the text.
        if (digit < 0 || padded) return std::nullopt;
        bits = (bits << 6) | uint32_t(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            // count is the number of bits not yet written. For TWFu it reaches 12, writes 0x4D and
            // keeps 4; then 10, writes 0x61 and keeps 2; then 8, writes 0x6E. The cast drops older
            // bits above the byte.
            out.push_back(uint8_t(bits >> count));
        }
    }
    return out;
}

std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& packed, size_t limit) {
    z_stream stream{};
    // 15 + 32: the largest window, with gzip or zlib headers detected automatically.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = uInt(packed.size());
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    int status = Z_OK;
    bool tooLarge = false;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = sizeof chunk - stream.avail_out;
        tooLarge = out.size() + produced > limit;
        // Tested before the append, so out itself never grows past the limit.
        if (tooLarge) break;
        out.insert(out.end(), chunk, chunk + produced);
    }
    inflateEnd(&stream);
    // Truncated input leaves the loop with an error status instead of Z_STREAM_END and is refused
    // here.
    if (tooLarge || status != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> unpackEmbeddedImage(const std::string& base64,
                                                        std::string& error) {
    std::optional<std::vector<uint8_t>> packed = decodeBase64(base64);
    if (!packed) {
        error = "textureImageData is not base64";
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> image = inflateBytes(*packed);
    if (!image)
        error = "textureImageData is not gzip or zlib data, or inflates to larger than " +
                std::to_string(kEmbeddedImageLimit >> 20) + " MiB";
    return image;
}

} // namespace engine
