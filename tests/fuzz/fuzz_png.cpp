// PNG decoding of any bytes: a picture within the limits, or an empty one and a line.
#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogEcho(false), true);
    (void)quiet;
    const engine::Image image = engine::Image::decodePng(std::vector<uint8_t>(data, data + size),
                                                         "fuzz.png");
    if (image.empty()) return 0;
    if (image.width() > engine::Image::maxSide() || image.height() > engine::Image::maxSide())
        std::abort();
    if (image.pixels().size() != size_t(image.width()) * size_t(image.height()) * 4) std::abort();
    return 0;
}
