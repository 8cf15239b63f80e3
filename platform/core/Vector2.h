// Vector2.h: a 2D vector of floats (positions on screen, sizes, offsets).
#pragma once

#include <cmath>

namespace platform {

struct Vector2 {
    float x { 0 };
    float y { 0 };

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue)
        : x(xValue)
        , y(yValue)
    {
    }

    static constexpr Vector2 zero() { return {}; }
    static constexpr Vector2 one() { return { 1, 1 }; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so it suits comparing lengths: (3, 4) gives 25 where magnitude()
    // gives 5. Compare it with a squared limit.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // A zero vector stays zero rather than turning into NaNs.
    Vector2 normalized() const
    {
        float length = magnitude();
        // Lengths up to 1e-5 count as zero, so very short vectors also come back as (0, 0).
        return length > 1e-5f ? Vector2 { x / length, y / length } : Vector2 {};
    }

    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // Zero for perpendicular vectors, negative when they point more than 90 degrees apart.
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is clamped to [0, 1].
    static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t)
    {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return lerpUnclamped(a, b, t);
    }
    // A t outside [0, 1] runs past the ends: from x 0 to x 10, t 1.5 gives 15.
    static constexpr Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component: (2, 3) and (4, 5) give (8, 15).
    static constexpr Vector2 scale(Vector2 a, Vector2 b) { return { a.x * b.x, a.y * b.y }; }

    constexpr Vector2 operator+(Vector2 o) const { return { x + o.x, y + o.y }; }
    constexpr Vector2 operator-(Vector2 o) const { return { x - o.x, y - o.y }; }
    constexpr Vector2 operator-() const { return { -x, -y }; }
    constexpr Vector2 operator*(float s) const { return { x * s, y * s }; }
    // Does not test s; unlike normalized(), a zero divisor gives infinities or NaNs.
    constexpr Vector2 operator/(float s) const { return { x / s, y / s }; }
    // The compound forms go through the plain operators, so the arithmetic is written once.
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use distance() for tolerance.
    constexpr bool operator==(Vector2 const&) const = default;
};

// Lets the number stand on the left, which a member operator cannot offer.
constexpr Vector2 operator*(float s, Vector2 v)
{
    return v * s;
}

} // namespace platform
