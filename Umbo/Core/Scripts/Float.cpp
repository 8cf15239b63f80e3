/*
 * Gives float arithmetic with fixed answers for chosen edge cases, such as bounds, zero steps and
 * doubles too large for a float. The functions share no state.
 */
#include "Umbo/Core/Scripts/Float.h"

#include "Umbo/Core/Scripts/Int.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Umbo {

float Float::pow(float value, int p)
{
    return std::pow(value, static_cast<float>(p));
}

float Float::sqrt(float value)
{
    return std::sqrt(value);
}

float Float::abs(float value)
{
    return value > 0 ? value : -value;
}

double Float::Lerp(platform::Component const*, double a, double b, float t)
{
    // Holding t within 0 to 1 keeps the result from running past a or b. With a 10, b 20 and t
    // 0.25 the sum is 5 + 7.5 = 12.5.
    float const clamped = t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
    float const rest = 1.0f - clamped;
    return clamped * b + static_cast<double>(rest) * a;
}

float Float::clamp(float value, float min, float max)
{
    // The lower bound is tested first, so with min above max a value below min gives min.
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float Float::distance(float from, float to)
{
    float const difference = to - from;
    // The root of the square drops the sign, but the square overflows to infinity for differences
    // beyond about 1.8e19.
    float const square = difference * difference;
    return std::sqrt(square);
}

float Float::ceil(float value)
{
    return std::ceil(value);
}

int Float::pow(float value, float pow)
{
    // The exponent's type selects the overload: 2.5 to the int 2 gives 6.25, while 2.5 to the
    // float 2 is rounded to the int 6.
    return Int::round(std::pow(value, pow));
}

float Float::log(float value, int base)
{
    double const wideBase = static_cast<float>(base);
    // Change of base: value 8 with base 2 gives 3. Base 1 divides by a logarithm of 0.
    return static_cast<float>(std::log(static_cast<double>(value)) / std::log(wideBase));
}

float Float::log2(float value)
{
    // Rounded to a whole exponent: 10 gives about 3.32 and so 3.
    return static_cast<float>(
        Int::round(static_cast<float>(std::log(static_cast<double>(value)) / std::log(2.0))));
}

float Float::floor(float value, float target)
{
    float const stepped = value / target * target;
    return stepped - std::fmod(value, target);
}

float Float::toFloat(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    // Converting a double outside float's range is undefined, so it saturates first; infinities
    // become the largest finite float, and NaN passes both tests unchanged.
    if (value > largest)
        return std::numeric_limits<float>::max();
    if (value < -largest)
        return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

float Float::roundTo(float value, float step)
{
    // A zero step would turn the remainder into NaN.
    if (step == 0)
        return value;
    float const remainder = std::fmod(value, step);
    float const stepped = value / step * step - remainder;
    return stepped + (remainder != 0 ? step : 0.0f);
}

float Float::floorTo(float value, float step)
{
    if (step == 0)
        return value;
    float const remainder = std::fmod(value, step);
    float const stepped = remainder + value / step * step;
    return stepped + (remainder != 0 ? step : 0.0f);
}

int Float::roundTo(int value, int step)
{
    // Integer division by zero is undefined, so a zero step must leave here.
    if (step == 0)
        return value;
    // Wide arithmetic so that the smallest int divided by -1 wraps instead of trapping.
    std::int64_t const q = (static_cast<std::int64_t>(value) / step) * step;
    std::int64_t const r = value - q;
    return static_cast<int>(static_cast<std::uint32_t>((q - r) + (r != 0 ? step : 0)));
}

FloatDigits Float::GetDigits(double source)
{
    return FloatDigits(source);
}

} // namespace Umbo
