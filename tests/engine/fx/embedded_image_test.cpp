// Tests of embedded picture unpacking: base64, then gzip or zlib, and broken data.
#include "engine/fx/EmbeddedImage.h"
#include "particle_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Byte i holds i * 7 + i / 13, cut to 8 bits, so byte 13 is 91 + 1 = 92. The same n gives the same
// bytes, and n = 0 gives an empty vector.
std::vector<uint8_t> sampleBytes(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 7 + i / 13);
    return bytes;
}

TEST(EmbeddedImage, Base64DecodesEveryPaddingLength) {
    // Sizes 1, 4 and 100 end in "==", size 2 ends in "=", and 0 and 3 need no padding. At 100
    // bytes encodeBase64 also wraps its line, so the decoder has to skip whitespace.
    for (size_t n : {0u, 1u, 2u, 3u, 4u, 100u}) {
        const std::vector<uint8_t> raw = sampleBytes(n);
        EXPECT_EQ(engine::decodeBase64(fxtest::encodeBase64(raw)), raw) << n << " bytes";
    }
}

TEST(EmbeddedImage, UnpacksGzipAndZlibAlike) {
    // Larger than one inflate chunk, so the output grows across several rounds.
    const std::vector<uint8_t> raw = sampleBytes(50000);
    for (int windowBits : {15, 15 + 16}) {
        std::string error;
        const auto image = engine::unpackEmbeddedImage(
            fxtest::encodeBase64(fxtest::deflateBytes(raw, windowBits)), error);
        // Asserted rather than expected, because the next line dereferences the result.
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(*image, raw);
    }
}

TEST(EmbeddedImage, BrokenDataIsRefusedWithAReason) {
    const std::vector<uint8_t> packed = fxtest::deflateBytes(sampleBytes(4000), 15 + 16);
    const std::vector<uint8_t> truncated(packed.begin(), packed.begin() + packed.size() / 2);
    // These fail at different stages: a character outside the alphabet, padding in the middle,
    // good base64 of bytes that start with neither a gzip nor a zlib header, and a gzip stream cut
    // off before its end.
    const std::vector<std::string> inputs = {"not*base64", "AAAA=AAA",
                                             fxtest::encodeBase64(sampleBytes(300)),
                                             fxtest::encodeBase64(truncated)};
    for (const std::string& input : inputs) {
        std::string error;
        EXPECT_FALSE(engine::unpackEmbeddedImage(input, error)) << input;
        EXPECT_FALSE(error.empty()) << input;
    }
}

// A few kilobytes that inflate far beyond any picture: inflating stops at the cap.
TEST(EmbeddedImage, InflatingStopsAtTheCap) {
    const std::vector<uint8_t> bomb(engine::kEmbeddedImageLimit + 1, 0);
    const std::vector<uint8_t> packed = fxtest::deflateBytes(bomb, 15);
    // The packed data must be small, so that the refusal below comes from the inflated size.
    ASSERT_LT(packed.size(), 100000u);
    EXPECT_FALSE(engine::inflateBytes(packed));
    std::string error;
    EXPECT_FALSE(engine::unpackEmbeddedImage(fxtest::encodeBase64(packed), error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;

    // The cap itself is still allowed; one byte more, as above, is refused.
    const std::vector<uint8_t> atTheCap(engine::kEmbeddedImageLimit, 0);
    const auto inflated = engine::inflateBytes(fxtest::deflateBytes(atTheCap, 15));
    ASSERT_TRUE(inflated);
    EXPECT_EQ(inflated->size(), atTheCap.size());
}

} // namespace
