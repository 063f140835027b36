// Geometry helpers: rectangle tests and affine transform algebra.
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Rectangle tests compare edges, and transforms are combined as matrices with an implied last row
// of 0 0 1. A transformed rectangle comes back as the upright box around its four moved corners,
// so after a rotation it can be larger than the original.
float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

bool Rect::containsPoint(Vec2 p) const {
    if (empty()) return false;
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    // Touching edges count: x ranges 0..10 and 10..20 intersect if the y ranges do.
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

AffineTransform AffineTransform::translation(float x, float y) {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::operator*(const AffineTransform& f) const {
    AffineTransform r;
    r.a = a * f.a + c * f.b;
    r.b = b * f.a + d * f.b;
    r.c = a * f.c + c * f.d;
    r.d = b * f.c + d * f.d;
    r.tx = a * f.tx + c * f.ty + tx;
    r.ty = b * f.tx + d * f.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A determinant of 0, as with a scale of 0, has no inverse; identity avoids the division.
    if (det == 0) return identity();
    AffineTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Scale 2 with tx 10 has det 4 and gives -20 / 4 = -5: x 3 maps to 16, and 16 * 0.5 - 5 is 3
    // again.
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

Rect AffineTransform::apply(const Rect& rect) const {
    const Vec2 p[4] = {apply(Vec2(rect.minX(), rect.minY())), apply(Vec2(rect.maxX(), rect.minY())),
                       apply(Vec2(rect.minX(), rect.maxY())),
                       apply(Vec2(rect.maxX(), rect.maxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
