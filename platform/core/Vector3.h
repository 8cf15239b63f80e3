// Vector3.h: a 3D vector of floats (transform positions and scales).
#pragma once

#include "platform/core/Vector2.h"

#include <cmath>

namespace platform {

struct Vector3 {
    float x { 0 };
    float y { 0 };
    float z { 0 };

    constexpr Vector3() = default;
    // With z left out, a two-number position lies at z 0.
    constexpr Vector3(float xValue, float yValue, float zValue = 0)
        : x(xValue)
        , y(yValue)
        , z(zValue)
    {
    }
    // Widening from 2D keeps z at 0.
    constexpr Vector3(Vector2 v)
        : x(v.x)
        , y(v.y)
    {
    }
    // Explicit because it drops z; the widening constructor loses nothing and so may convert
    // silently.
    constexpr explicit operator Vector2() const { return { x, y }; }

    static constexpr Vector3 zero() { return {}; }
    static constexpr Vector3 one() { return { 1, 1, 1 }; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Compare this with a squared limit: (2, 3, 6) gives 49, while magnitude() takes the root and
    // gives 7.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // A zero vector stays zero rather than turning into NaNs.
    Vector3 normalized() const
    {
        float length = magnitude();
        // The same cut-off as Vector2: a length of 1e-5 or less gives the zero vector instead of a
        // unit one.
        return length > 1e-5f ? Vector3 { x / length, y / length, z / length } : Vector3 {};
    }

    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and order matters: x axis by y axis gives (0, 0, 1), swapped
    // it gives (0, 0, -1). Parallel inputs give zero.
    static constexpr Vector3 cross(Vector3 a, Vector3 b)
    {
        return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
    }
    // t is clamped to [0, 1].
    static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t)
    {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return lerpUnclamped(a, b, t);
    }
    // Extrapolates when t leaves [0, 1]: from z 0 to z 10, t -0.5 gives -5.
    static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Component-wise, unlike dot() and cross(); Transform uses it to apply a parent's scale to a
    // child's position and scale.
    static constexpr Vector3 scale(Vector3 a, Vector3 b) { return { a.x * b.x, a.y * b.y, a.z * b.z }; }

    constexpr Vector3 operator+(Vector3 o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr Vector3 operator-(Vector3 o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr Vector3 operator-() const { return { -x, -y, -z }; }
    constexpr Vector3 operator*(float s) const { return { x * s, y * s, z * s }; }
    // A zero s is not caught here and yields infinities or NaNs, so callers check it where it can
    // occur.
    constexpr Vector3 operator/(float s) const { return { x / s, y / s, z / s }; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use distance() for tolerance.
    constexpr bool operator==(Vector3 const&) const = default;
};

// Makes 2 * v equal to v * 2.
constexpr Vector3 operator*(float s, Vector3 v)
{
    return v * s;
}

} // namespace platform
