// The letterbox fit.
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Scales the picture by the smaller of the two side ratios and centres it: 960x640 in a 1920x1080
// drawable gets scale 1.6875, size 1620x1080 and origin (150, 0).
PixelRect letterbox(Size picture, Size drawable) {
    const int w = int(drawable.width), h = int(drawable.height);
    if (picture.width <= 0 || picture.height <= 0 || w <= 0 || h <= 0) return {0, 0, w, h};
    const float scale = std::min(float(w) / picture.width, float(h) / picture.height);
    // Held to 1..w after rounding, so a very thin picture keeps one pixel and none overshoots the
    // drawable.
    const int fitW = std::min(w, std::max(1, int(std::lround(picture.width * scale))));
    const int fitH = std::min(h, std::max(1, int(std::lround(picture.height * scale))));
    return {(w - fitW) / 2, (h - fitH) / 2, fitW, fitH};
}

} // namespace engine
