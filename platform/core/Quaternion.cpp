/*
 * Builds, combines, blends and takes apart rotations held as x, y, z, w. Callers deal in degrees,
 * while the trigonometry runs in radians on half angles. A product applies its right operand
 * first, which fixes the order in euler() and the formulas in eulerAngles().
 */
#include "platform/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float radiansToDegrees = 180.0f / std::numbers::pi_v<float>;

float wrapDegrees(float degrees)
{
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below, while 725 gives 5.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    // fmod of a value just below 360 can round up to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion Quaternion::euler(float xDegrees, float yDegrees, float zDegrees)
{
    float hx = xDegrees * degreesToRadians * 0.5f;
    float hy = yDegrees * degreesToRadians * 0.5f;
    float hz = zDegrees * degreesToRadians * 0.5f;
    Quaternion qx { std::sin(hx), 0, 0, std::cos(hx) };
    Quaternion qy { 0, std::sin(hy), 0, std::cos(hy) };
    Quaternion qz { 0, 0, std::sin(hz), std::cos(hz) };
    // Applied to a vector, this turns about z first, then x, then y. eulerAngles() assumes this
    // order, so the two must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::angleAxis(float angleDegrees, Vector3 axis)
{
    Vector3 unit = axis.normalized();
    float half = angleDegrees * degreesToRadians * 0.5f;
    float s = std::sin(half);
    return { unit.x * s, unit.y * s, unit.z * s, std::cos(half) };
}

Vector3 Quaternion::eulerAngles() const
{
    Quaternion q = normalized();
    // Rounding can push the sine just past 1, where asin gives NaN. Since asin covers only -90 to
    // 90 degrees, euler(100, 0, 0) reads back as about 80, 180, 180, which is the same rotation.
    float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    float ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    return { wrapDegrees(ex * radiansToDegrees), wrapDegrees(ey * radiansToDegrees),
        wrapDegrees(ez * radiansToDegrees) };
}

Quaternion Quaternion::inverse() const
{
    float norm = dot(*this, *this);
    if (norm <= 0)
        return identity();
    // Dividing by the squared length makes this the inverse for quaternions that are not unit
    // length too.
    return { -x / norm, -y / norm, -z / norm, w / norm };
}

Quaternion Quaternion::normalized() const
{
    float length = std::sqrt(dot(*this, *this));
    if (length <= 1e-6f)
        return identity();
    return { x / length, y / length, z / length, w / length };
}

float Quaternion::angle(Quaternion a, Quaternion b)
{
    // q and -q are the same rotation, so the sign is dropped and the result lies in 0 to 180. For
    // a quarter turn from identity the dot is 0.707, acos gives 45 degrees, and doubling gives 90.
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(d) * radiansToDegrees;
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    a = a.normalized();
    b = b.normalized();
    float cosine = dot(a, b);
    // Take the short way round.
    if (cosine < 0) {
        b = { -b.x, -b.y, -b.z, -b.w };
        cosine = -cosine;
    }
    // For nearly equal rotations the sine below approaches 0 and dividing by it loses precision,
    // so they are blended linearly and normalized.
    if (cosine > 0.9995f) {
        Quaternion mixed { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t };
        return mixed.normalized();
    }
    float theta = std::acos(cosine);
    float sinTheta = std::sin(theta);
    // For rotations 90 degrees apart theta is 45 degrees, and t = 0.5 gives both weights 0.383 /
    // 0.707, about 0.541.
    float wa = std::sin((1 - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return { a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb };
}

Quaternion Quaternion::operator*(Quaternion const& o) const
{
    return {
        w * o.x + x * o.w + y * o.z - z * o.y,
        w * o.y + y * o.w + z * o.x - x * o.z,
        w * o.z + z * o.w + x * o.y - y * o.x,
        w * o.w - x * o.x - y * o.y - z * o.z,
    };
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
    Vector3 u { x, y, z };
    // Expects a unit quaternion. Turning (0, 0, 1) by 90 degrees about y makes t (1.414, 0, 0); t
    // * w adds (1, 0, 0) and the last term (0, 0, -1), giving (1, 0, 0).
    Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * w + Vector3::cross(u, t);
}

} // namespace platform
