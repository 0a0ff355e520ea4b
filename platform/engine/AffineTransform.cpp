/*
 * Builds, combines and inverts 2D affine maps in which x' = a*x + c*y + tx and y' = b*x + d*y +
 * ty.
 */
#include "engine/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::translation(float x, float y)
{
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::scaling(float sx, float sy)
{
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

AffineTransform AffineTransform::rotationClockwise(float degrees)
{
    // Clockwise on screen with y up is a negative mathematical angle.
    double radians = -static_cast<double>(degrees) * M_PI / 180.0;
    // For 90 degrees cs is about 0 and sn is -1, so the point (0, 1) goes to (1, 0): up turns to
    // the right.
    float cs = static_cast<float>(std::cos(radians));
    float sn = static_cast<float>(std::sin(radians));
    AffineTransform t;
    t.a = cs;
    t.b = sn;
    t.c = -sn;
    t.d = cs;
    return t;
}

Rect AffineTransform::applyToRect(const Rect& r) const
{
    // Rotation can change which corner is lowest or leftmost, so all four are mapped and the
    // upright box around them is returned.
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The result applies o first and then this transform: translation(10, 0) * scaling(2, 2) sends x =
// 3 to 16, the reverse order to 26.
AffineTransform AffineTransform::operator*(const AffineTransform& o) const
{
    AffineTransform t;
    t.a = a * o.a + c * o.b;
    t.b = b * o.a + d * o.b;
    t.c = a * o.c + c * o.d;
    t.d = b * o.c + d * o.d;
    t.tx = a * o.tx + c * o.ty + tx;
    t.ty = b * o.tx + d * o.ty + ty;
    return t;
}

AffineTransform AffineTransform::inverse() const
{
    float det = determinant();
    // A zero determinant has no inverse; the zero scaling stands in and avoids a division by zero.
    if (det == 0) return AffineTransform::scaling(0, 0);
    AffineTransform t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    t.tx = (c * ty - d * tx) / det;
    t.ty = (b * tx - a * ty) / det;
    return t;
}

} // namespace engine
