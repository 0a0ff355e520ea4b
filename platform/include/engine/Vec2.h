/*
 * Value-type float arithmetic for points and offsets: the operators return new vectors, the
 * compound ones change the left side in place, and the length, distance and normalising helpers
 * build on them.
 */
#pragma once

#include <cmath>

namespace engine {

// A 2D point or vector in points (design coordinates, y up).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No zero check: dividing by 0 gives infinities or NaN under IEEE floats.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact float comparison without tolerance, so results of different roundings can differ; a
    // NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Angle of the vector in radians, counter-clockwise from the x axis.
    float getAngle() const { return std::atan2(y, x); }
    Vec2 getNormalized() const
    {
        float len = length();
        // (3, 4) has length 5 and gives (0.6, 0.8). The test keeps a zero vector from dividing by
        // 0; it yields (0, 0), so the result isn't always of length 1.
        return len > 0 ? Vec2(x / len, y / len) : Vec2();
    }

    // Only declared here because Vec2 is still incomplete inside its own body; the inline
    // definitions below let each including source share one object.
    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ONE{1, 1};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

} // namespace engine
