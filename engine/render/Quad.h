// The vertex and quad layouts the renderer streams to GL, and the colour types of drawing.
#pragma once

#include <cstdint>

namespace engine {

struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4F&) const = default;
};

// Position in points, premultiplied colour, texture coordinates.
struct Vertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

} // namespace engine
