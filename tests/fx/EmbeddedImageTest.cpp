// Tests of embedded picture unpacking: base64, then gzip or zlib, and broken data.
#include "engine/fx/EmbeddedImage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

// Takes three bytes at a time as one 24-bit number and writes it as four 6-bit digits. Bytes past
// the end count as zero and their digits become '='. The single byte 0x4D gives n = 0x4D0000,
// whose first two digits are 19 and 16, so the text is "TQ==".
std::string encodeBase64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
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
std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& raw, int windowBits) {
    z_stream s{};
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // A single deflate call with Z_FINISH completes the stream only if the output has room for all
    // of it, hence the bound plus some spare. The unused tail is cut off afterwards by total_out.
    std::vector<uint8_t> out(deflateBound(&s, uLong(raw.size())) + 32);
    s.next_in = const_cast<Bytef*>(raw.data());
    s.avail_in = uInt(raw.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// Gives the same bytes on every run. The i / 13 term shifts the pattern, which would otherwise
// repeat every 256 bytes; byte 13 is 91 + 1 = 92.
std::vector<uint8_t> sampleBytes(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 7 + i / 13);
    return bytes;
}

TEST(EmbeddedImage, Base64DecodesEveryPaddingLength) {
    // Lengths 1, 4 and 100 end in two '=', 2 in one, 0 and 3 in none. 100 bytes also pass the line
    // break after 76 digits, so the decoder has to skip white space.
    for (size_t n : {0u, 1u, 2u, 3u, 4u, 100u}) {
        const std::vector<uint8_t> raw = sampleBytes(n);
        EXPECT_EQ(engine::decodeBase64(encodeBase64(raw)), raw) << n << " bytes";
    }
}

TEST(EmbeddedImage, UnpacksGzipAndZlibAlike) {
    // Larger than one inflate chunk, so the output grows across several rounds.
    const std::vector<uint8_t> raw = sampleBytes(50000);
    for (int windowBits : {15, 15 + 16}) {
        std::string error;
        const auto image =
            engine::unpackEmbeddedImage(encodeBase64(deflateBytes(raw, windowBits)), error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(*image, raw);
    }
}

TEST(EmbeddedImage, BrokenDataIsRefusedWithAReason) {
    const std::vector<uint8_t> packed = deflateBytes(sampleBytes(4000), 15 + 16);
    const std::vector<uint8_t> truncated(packed.begin(), packed.begin() + packed.size() / 2);
    // In order: a character outside the alphabet, padding in the middle, good base64 whose first
    // bytes 0 and 7 start neither a gzip nor a zlib stream, and a gzip stream cut in half.
    const std::vector<std::string> inputs = {
        "not*base64", "AAAA=AAA", encodeBase64(sampleBytes(300)), encodeBase64(truncated)};
    for (const std::string& input : inputs) {
        std::string error;
        EXPECT_FALSE(engine::unpackEmbeddedImage(input, error)) << input;
        EXPECT_FALSE(error.empty()) << input;
    }
}

} // namespace
