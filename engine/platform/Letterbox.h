// Where a picture of fixed proportions is shown in a drawable of any size: as large as fits,
// centred, with bars on the two sides it does not fill.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// A rectangle of whole pixels, origin bottom-left as GL counts them.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The place of a picture of `picture` proportions in a drawable of `drawable` pixels; the
// whole drawable when either size is empty.
PixelRect letterbox(Size picture, Size drawable);

} // namespace engine
