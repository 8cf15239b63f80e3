/*
 * Applies the toolkit's component rules to x, y and z independently. Clamping is left to Float,
 * while the NaN rule, interpolation and rounding come from Vec2, so a change to those helpers
 * alters 2D and 3D results alike. Absolute value and floor go straight to the standard library.
 */
#include "Umbo/Core/Scripts/Vec3.h"

#include "Umbo/Core/Scripts/Float.h"
#include "Umbo/Core/Scripts/Vec2.h"

#include <cmath>

namespace Umbo {

platform::Vector3 Vec3::clamp(platform::Vector3 vector, platform::Vector3 min, platform::Vector3 max)
{
    return { Float::clamp(vector.x, min.x, max.x), Float::clamp(vector.y, min.y, max.y),
        Float::clamp(vector.z, min.z, max.z) };
}

platform::Vector3 Vec3::set(platform::Vector3 vector, float x, float y, float z)
{
    return { Vec2::keepUnlessNaN(vector.x, x), Vec2::keepUnlessNaN(vector.y, y),
        Vec2::keepUnlessNaN(vector.z, z) };
}

platform::Vector3 Vec3::abs(platform::Vector3 value, bool x, bool y, bool z)
{
    return { x ? std::fabs(value.x) : value.x, y ? std::fabs(value.y) : value.y,
        z ? std::fabs(value.z) : value.z };
}

platform::Vector3 Vec3::lerp(platform::Vector3 value, platform::Vector3 target, float t)
{
    // All three components share one t, which the helper limits for each of them: t = 1.5 acts as
    // 1.
    return { Vec2::lerpComponent(value.x, target.x, t), Vec2::lerpComponent(value.y, target.y, t),
        Vec2::lerpComponent(value.z, target.z, t) };
}

platform::Vector3 Vec3::round(platform::Vector3 value, bool x, bool y, bool z)
{
    // With y switched off, (2.5, 2.5, 3.5) becomes (2, 2.5, 4).
    return { x ? Vec2::roundComponent(value.x) : value.x, y ? Vec2::roundComponent(value.y) : value.y,
        z ? Vec2::roundComponent(value.z) : value.z };
}

platform::Vector3 Vec3::floor(platform::Vector3 value, bool x, bool y, bool z)
{
    return { x ? std::floor(value.x) : value.x, y ? std::floor(value.y) : value.y,
        z ? std::floor(value.z) : value.z };
}

} // namespace Umbo
