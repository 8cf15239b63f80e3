/*
 * Works on 2D vectors one component at a time and keeps no state. Vectors come in by value, so a
 * caller must use the returned one. A component whose bool is false is copied through unchanged,
 * and the others go to the standard library or to the component helpers at the end, which the 3D
 * vectors use as well.
 */
#include "Umbo/Core/Scripts/Vec2.h"

#include <algorithm>
#include <cmath>

namespace Umbo {

platform::Vector2 Vec2::set(platform::Vector2 vector, float x, float y)
{
    return { keepUnlessNaN(vector.x, x), keepUnlessNaN(vector.y, y) };
}

platform::Vector2 Vec2::abs(platform::Vector2 value, bool x, bool y)
{
    return { x ? std::fabs(value.x) : value.x, y ? std::fabs(value.y) : value.y };
}

platform::Vector2 Vec2::neg(platform::Vector2 value, bool x, bool y)
{
    return { x ? -std::fabs(value.x) : value.x, y ? -std::fabs(value.y) : value.y };
}

platform::Vector2 Vec2::lerp(platform::Vector2 value, platform::Vector2 target, float t)
{
    return { lerpComponent(value.x, target.x, t), lerpComponent(value.y, target.y, t) };
}

platform::Vector2 Vec2::round(platform::Vector2 value, bool x, bool y)
{
    return { x ? roundComponent(value.x) : value.x, y ? roundComponent(value.y) : value.y };
}

platform::Vector2 Vec2::floor(platform::Vector2 value, bool x, bool y)
{
    return { x ? std::floor(value.x) : value.x, y ? std::floor(value.y) : value.y };
}

// NaN serves as the mark for "leave this component", so setting (1, 2) to (NaN, 5) gives (1, 5).
float Vec2::keepUnlessNaN(float current, float given)
{
    return std::isnan(given) ? current : given;
}

float Vec2::lerpComponent(float value, float target, float t)
{
    // Written as comparisons so that a NaN t passes through, as the bounds let it.
    float const clamped = t < 0 ? 0.0f : std::min(t, 1.0f);
    return value + (target - value) * clamped;
}

float Vec2::roundComponent(float value)
{
    // modf splits off the fraction without rounding, so exact ties are caught before 0.5 is added:
    // 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    double integral = 0;
    double const fraction = std::modf(static_cast<double>(value), &integral);
    bool const integralEven = std::fmod(integral, 2.0) == 0;
    if (value >= 0) {
        if (fraction == 0.5)
            return static_cast<float>(integralEven ? integral : integral + 1);
        return std::floor(value + 0.5f);
    }
    if (fraction == -0.5)
        return static_cast<float>(integralEven ? integral : integral - 1);
    return std::ceil(value - 0.5f);
}

} // namespace Umbo
