// Scaling a screenshot down for the report and embedding it.
#include "runner/ReportPicture.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace runner {
namespace {

// Turns PNG screenshots into data URIs small enough to embed in a page. Each picture is decoded,
// shrunk by a whole factor if it is too high, encoded again and written as base64; one that fails
// on the way becomes an empty string in its place. Several threads share the list through one
// atomic counter.
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t b0 = bytes[i];
        const uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        // A last group of one byte gives two letters and "==", one of two bytes three letters and
        // "=".
        out += i + 1 < bytes.size() ? kAlphabet[(triple >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[triple & 63] : '=';
    }
    return out;
}

// Six bits a channel: the picture stays true to the eye and its PNG a third smaller.
uint8_t coarse(int value) {
    // Rounds to the nearest multiple of 4: 129 gives 128 and 130 gives 132. From 254 on it would
    // reach 256 and wrap to 0 in a byte, hence the limit of 252.
    return uint8_t(std::min(252, (value + 2) & ~3));
}

engine::Image shrink(const engine::Image& image, int factor) {
    if (factor <= 1) return image;
    // Whole blocks only; leftover pixels at the right and bottom edges are dropped.
    const int w = image.width() / factor, h = image.height() / factor;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    const int block = factor * factor;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += image.pixel(x * factor + dx, y * factor + dy)[c];
                // Adding half a block rounds the average to the nearest value instead of down.
                rgba[(size_t(y) * w + x) * 4 + c] = coarse((sum + block / 2) / block);
            }
    return engine::Image(w, h, std::move(rgba));
}

std::string reportPicture(const std::vector<uint8_t>& png) {
    std::string error;
    const engine::Image image = engine::Image::tryDecodePng(png, error);
    if (image.empty()) return "";
    // Rounded up, so the shrunk height does not exceed the limit: one pixel over it already gives
    // factor 2.
    const int factor = (image.height() + kReportPictureSide - 1) / kReportPictureSide;
    const std::vector<uint8_t> small = factor <= 1 ? png : shrink(image, factor).encodePng();
    return small.empty() ? "" : "data:image/png;base64," + base64(small);
}

} // namespace

std::vector<std::string> reportPictures(const std::vector<const std::vector<uint8_t>*>& pngs) {
    std::vector<std::string> pictures(pngs.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // Each index goes to exactly one thread, which writes only that element of a vector whose
        // size is already fixed, so no lock is needed.
        for (size_t i = next++; i < pngs.size(); i = next++)
            pictures[i] = reportPicture(*pngs[i]);
    };
    // hardware_concurrency may return 0, which counts as one core and gives no helpers.
    const unsigned helpers = std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers && i + 1 < pngs.size(); ++i)
        threads.emplace_back(work);
    work();
    // The threads use this function's locals by reference and must end before it returns.
    for (std::thread& thread : threads)
        thread.join();
    return pictures;
}

} // namespace runner
