// Image: pixels in memory, RGBA8 rows from the top. PNG files decode into premultiplied
// alpha (what textures hold); frames read back from GL encode to PNG as they are. PNG is the
// only file format read or written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Image {
  public:
    Image() = default;
    Image(int width, int height, std::vector<uint8_t> rgba);

    // An empty image (and a log line naming what went wrong) when the bytes are no PNG or the
    // picture is beyond the limits below.
    static Image decodePng(const std::vector<uint8_t>& bytes, const std::string& name);
    // The same without a log line, what went wrong in `error`: safe on any thread.
    static Image tryDecodePng(const std::vector<uint8_t>& bytes, std::string& error);
    // Straight alpha to premultiplied, rounding to the nearest value.
    void premultiply();
    // True when no pixel is even partly transparent: such a picture may be drawn unblended.
    bool isOpaque() const;
    // PNG bytes of the pixels as they are; empty when encoding fails.
    std::vector<uint8_t> encodePng() const;

    // Pictures wider or taller than this are refused from their header, before any pixel is
    // allocated; the renderer sets it to the GL maximum texture size.
    static void setMaxSide(int side);
    static int maxSide();
    // Nor may a picture hold more pixels than this, whatever its sides.
    static constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;
    static bool fitsLimits(double width, double height);
    // The size a PNG's header gives, from its first kPngHeaderBytes; nullopt when they are no
    // PNG header.
    static constexpr size_t kPngHeaderBytes = 24;
    static std::optional<std::pair<int, int>> pngHeaderSize(const uint8_t* bytes, size_t size);
    // The same from the first bytes of the file at `path` (a full path); nullopt when it cannot
    // be read either.
    static std::optional<std::pair<int, int>> pngFileHeaderSize(const std::string& path);

    bool empty() const { return width_ == 0 || height_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Red, green, blue and alpha of one pixel, (0, 0) the top-left one.
    const uint8_t* pixel(int x, int y) const { return &pixels_[(size_t(y) * width_ + x) * 4]; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
