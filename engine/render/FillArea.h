// FillArea: how many pixels a quad covers inside a clip rectangle, the measure of the
// rasteriser's work that the renderer's statistics count.
#pragma once

#include "engine/platform/Letterbox.h"
#include "engine/render/Quad.h"

namespace engine {

// Maps a target's points onto its pixels.
struct PointsToPixels {
    float scaleX = 1, scaleY = 1;
    float originX = 0, originY = 0;
};

// The area in pixels of `quad` (corners in points, mapped by `map`) within `clip`.
double clippedArea(const Quad& quad, const PointsToPixels& map, const PixelRect& clip);

} // namespace engine
