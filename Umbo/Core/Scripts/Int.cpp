/*
 * Whole-number helpers in which every result computed in double leaves through fromDouble, so NaN
 * and out-of-range values need no checks of their own. The logarithms reach it by way of round.
 */
#include "Umbo/Core/Scripts/Int.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Umbo {

int Int::round(float value)
{
    // In double the sum with 0.5 below stays below 1 for the float just under 0.5, which therefore
    // rounds to 0.
    double const wide = value;
    double integral = 0;
    double const fraction = std::modf(wide, &integral);
    bool const integralEven = std::fmod(integral, 2.0) == 0;
    if (wide >= 0) {
        if (fraction == 0.5)
            return fromDouble(integralEven ? integral : integral + 1);
        return fromDouble(std::floor(wide + 0.5));
    }
    // Mirrors the positive branch: -2.5 stays at the even -2, while -3.5 moves away from zero to
    // -4.
    if (fraction == -0.5)
        return fromDouble(integralEven ? integral : integral - 1);
    return fromDouble(std::ceil(wide - 0.5));
}

int Int::log(int value, int base)
{
    double const wideValue = static_cast<float>(value);
    double const wideBase = static_cast<float>(base);
    // A value of 0 gives minus infinity for bases above 1 and ends as the smallest int; a negative
    // value gives NaN and ends as 0.
    return round(static_cast<float>(std::log(wideValue) / std::log(wideBase)));
}

int Int::log2(int value)
{
    double const wideValue = static_cast<float>(value);
    return round(static_cast<float>(std::log(wideValue) / std::log(2.0)));
}

int Int::abs(int value)
{
    if (value >= 0)
        return value;
    // Negating in unsigned arithmetic wraps, where negating the smallest int directly would
    // overflow.
    return static_cast<int>(0u - static_cast<unsigned>(value));
}

int Int::floor(float value)
{
    return fromDouble(std::floor(static_cast<double>(value)));
}

int Int::toInt(std::uint8_t value)
{
    return value;
}

int Int::floor(int value, int target)
{
    // NOTE: A target of 0 has no multiple to step to; the value stands as it is rather than
    // dividing by zero.
    if (target == 0)
        return value;
    // Wide arithmetic so that the smallest int divided by -1 wraps instead of trapping.
    std::int64_t const q = (static_cast<std::int64_t>(value) / target) * target;
    return static_cast<int>(static_cast<std::uint32_t>(2 * q - value));
}

int Int::clamp(int value, int min, int max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int Int::fromDouble(double value)
{
    // NaN fails both range comparisons below, so it has to be caught before the cast.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace Umbo
