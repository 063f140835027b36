// FillArea: a quad is convex, so clipping it to each edge of the rectangle in turn
// (Sutherland-Hodgman) leaves a convex polygon whose area the shoelace formula gives.
#include "engine/render/FillArea.h"

#include <cmath>

namespace engine {
namespace {

struct Point {
    float x = 0, y = 0;
};

// At most 4 corners, each of the 4 edges adding one more.
constexpr int kMostCorners = 8;

struct Polygon {
    Point at[kMostCorners];
    int count = 0;
};

double area(const Polygon& p) {
    double twice = 0;
    for (int i = 0; i < p.count; ++i) {
        const Point& a = p.at[i];
        const Point& b = p.at[(i + 1) % p.count];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

// Keeps the part of `in` where `side(point) >= 0`; `side` is linear along an edge.
template <typename Side> Polygon keep(const Polygon& in, Side side) {
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const Point& a = in.at[i];
        const Point& b = in.at[(i + 1) % in.count];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out.at[out.count++] = a;
        if ((sa >= 0) != (sb >= 0)) {
            const float t = sa / (sa - sb);
            out.at[out.count++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    }
    return out;
}

bool inside(const Polygon& p, float x0, float y0, float x1, float y1) {
    for (int i = 0; i < p.count; ++i)
        if (p.at[i].x < x0 || p.at[i].y < y0 || p.at[i].x > x1 || p.at[i].y > y1) return false;
    return true;
}

} // namespace

double clippedArea(const Quad& quad, const PointsToPixels& map, const PixelRect& clip) {
    const auto pixel = [&map](const Vertex& v) {
        return Point{v.x * map.scaleX + map.originX, v.y * map.scaleY + map.originY};
    };
    // Around the edge: bottom-left, bottom-right, top-right, top-left.
    Polygon p;
    p.at[0] = pixel(quad.bl);
    p.at[1] = pixel(quad.br);
    p.at[2] = pixel(quad.tr);
    p.at[3] = pixel(quad.tl);
    p.count = 4;
    const float x0 = float(clip.x), y0 = float(clip.y);
    const float x1 = float(clip.x + clip.width), y1 = float(clip.y + clip.height);
    if (inside(p, x0, y0, x1, y1)) return area(p);
    p = keep(p, [x0](Point q) { return q.x - x0; });
    p = keep(p, [x1](Point q) { return x1 - q.x; });
    p = keep(p, [y0](Point q) { return q.y - y0; });
    p = keep(p, [y1](Point q) { return y1 - q.y; });
    return p.count < 3 ? 0 : area(p);
}

} // namespace engine
