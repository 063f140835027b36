// PNG decoding and encoding through libpng's simplified interface, and reading a PNG header.
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>

namespace engine {
namespace {

// c * a / 255 rounded to the nearest, in adds and shifts the compiler turns into vector code.
inline uint8_t scaled(unsigned c, unsigned a) {
    // Adding 128 rounds to the nearest, and adding v >> 8 makes the shift by 8 act as a division
    // by 255. For c = 200 and a = 128, v is 25728, plus 100 is 25828, and the shift gives 100
    // (exactly 100.39). For 255 and 255 the result is 255, so opaque colours do not change.
    const unsigned v = c * a + 128;
    return uint8_t((v + (v >> 8)) >> 8);
}

// Pictures may be decoded off the main thread while the renderer sets the limit.
std::atomic<int> maxSide_{8192};

bool withinLimits(const png_image& png) {
    return Image::fitsLimits(png.width, png.height);
}

uint32_t bigEndian(const uint8_t* p) {
    // The first byte is the highest: 00 00 04 00 reads as 1024. Each shifted byte is widened to
    // unsigned first, since 0x80 or more shifted by 24 would not fit a signed int.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

} // namespace

void Image::setMaxSide(int side) {
    maxSide_ = side;
}

int Image::maxSide() {
    return maxSide_;
}

bool Image::fitsLimits(double width, double height) {
    // The limit is read once, so both sides are held to the same value even if another thread
    // changes it meanwhile. Working in doubles keeps the product of two large sides from wrapping
    // round to a small number that would pass.
    const double side = maxSide();
    return width <= side && height <= side && width * height <= double(kMaxPixels);
}

// The signature, then the IHDR chunk's length and type, its width and its height.
std::optional<std::pair<int, int>> Image::pngHeaderSize(const uint8_t* bytes, size_t size) {
    static const uint8_t start[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // The length is tested first, so a short buffer is never read past its end. kPngHeaderBytes
    // has to cover the 24 bytes used here: 16 compared, then 4 for each side.
    if (size < kPngHeaderBytes || !std::equal(start, start + 16, bytes)) return std::nullopt;
    const uint32_t width = bigEndian(bytes + 16), height = bigEndian(bytes + 20);
    // Zero sides are not valid in PNG, and values above 0x7fffffff would turn negative in the
    // casts to int below.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return std::nullopt;
    return std::pair<int, int>(int(width), int(height));
}

std::optional<std::pair<int, int>> Image::pngFileHeaderSize(const std::string& path) {
    uint8_t header[kPngHeaderBytes] = {};
    // Stays 0 when the file cannot be opened, and a short file leaves it below the header's
    // length; pngHeaderSize turns both into nullopt.
    size_t got = 0;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        got = std::fread(header, 1, sizeof header, file);
        std::fclose(file);
    }
    return pngHeaderSize(header, got);
}

Image::Image(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {}

Image Image::decodePng(const std::vector<uint8_t>& bytes, const std::string& name) {
    std::string error;
    Image image = tryDecodePng(bytes, error);
    if (image.empty()) log("image %s: %s", name.c_str(), error.c_str());
    return image;
}

// An empty image means failure, and only then is `error` written. The failing exits free libpng's
// state themselves; a successful png_image_finish_read has already released it.
Image Image::tryDecodePng(const std::vector<uint8_t>& bytes, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    char text[160];
    if (bytes.empty() || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        std::snprintf(text, sizeof text, "not a PNG (%s)", bytes.empty() ? "no data" : png.message);
        error = text;
        png_image_free(&png);
        return {};
    }
    // The header alone gives the size, so an oversized picture is turned down before any pixel
    // memory is requested.
    if (!withinLimits(png)) {
        std::snprintf(text, sizeof text, "%ux%u is beyond the %dx%d, %llu-pixel limit", png.width,
                      png.height, maxSide(), maxSide(),
                      static_cast<unsigned long long>(kMaxPixels));
        error = text;
        png_image_free(&png);
        return {};
    }
    // Set before the buffer is sized, because PNG_IMAGE_SIZE computes from the format. libpng
    // converts grey, palette and 16-bit pictures to these 4 bytes a pixel, so 100x50 needs 20000
    // bytes.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels;
    try {
        pixels.resize(PNG_IMAGE_SIZE(png));
    } catch (const std::bad_alloc&) {
        std::snprintf(text, sizeof text, "no memory for %ux%u pixels", png.width, png.height);
        error = text;
        png_image_free(&png);
        return {};
    }
    // A row stride of 0 means tightly packed rows, the layout PNG_IMAGE_SIZE assumed.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        std::snprintf(text, sizeof text, "broken PNG (%s)", png.message);
        error = text;
        png_image_free(&png);
        return {};
    }
    Image image(int(png.width), int(png.height), std::move(pixels));
    image.premultiply();
    return image;
}

// Scales each colour by its pixel's alpha and leaves the alpha as it is. It must run once per
// picture: a colour of 200 at alpha 128 becomes 100, and a second pass would darken it to 50.
void Image::premultiply() {
    uint8_t* __restrict p = pixels_.data();
    const size_t count = pixels_.size() / 4;
    for (size_t i = 0; i < count; ++i, p += 4) {
        const unsigned a = p[3];
        p[0] = scaled(p[0], a);
        p[1] = scaled(p[1], a);
        p[2] = scaled(p[2], a);
    }
}

bool Image::isOpaque() const {
    if (empty()) return false;
    // ANDing the alphas keeps 255 only while every one of them is 255; a single 254 clears the
    // lowest bit for good.
    uint8_t all = 255;
    for (size_t i = 3; i < pixels_.size(); i += 4)
        all &= pixels_[i];
    return all == 255;
}

// Writes the pixels as they are held, without dividing colours by alpha again. For the opaque
// pictures from readScreen the two forms are the same.
std::vector<uint8_t> Image::encodePng() const {
    if (empty()) return {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width_);
    png.height = png_uint_32(height_);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first pass only measures: libpng compresses the picture without storing it and puts the
    // length in `size`. The second pass writes into a buffer of that length.
    if (!png_image_write_get_memory_size(png, size, 0, pixels_.data(), 0, nullptr)) {
        log("image: cannot encode %dx%d as PNG (%s)", width_, height_, png.message);
        return {};
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels_.data(), 0, nullptr)) {
        log("image: cannot encode %dx%d as PNG (%s)", width_, height_, png.message);
        return {};
    }
    // The write sets `size` to the bytes it really used, and the buffer is cut to match.
    bytes.resize(size);
    return bytes;
}

} // namespace engine
