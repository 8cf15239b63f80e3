// Quaternion.h: a rotation as a unit quaternion, built from Euler angles in degrees.
#pragma once

#include "platform/core/Vector3.h"

namespace platform {

struct Quaternion {
    float x { 0 };
    float y { 0 };
    float z { 0 };
    float w { 1 };

    static constexpr Quaternion identity() { return {}; }

    // Degrees; applied z first, then x, then y (roll, pitch, yaw), the usual order for scene objects.
    static Quaternion euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    // Rotation of angleDegrees around axis (need not be normalised).
    static Quaternion angleAxis(float angleDegrees, Vector3 axis);

    // Back to Euler degrees in [0, 360), inverse of euler() for the same order.
    Vector3 eulerAngles() const;
    Quaternion inverse() const;
    Quaternion normalized() const;

    static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float angle(Quaternion a, Quaternion b);
    static Quaternion slerp(Quaternion a, Quaternion b, float t);

    // a * b rotates by b first, then by a.
    Quaternion operator*(Quaternion const& o) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(Quaternion const&) const = default;
};

} // namespace platform
