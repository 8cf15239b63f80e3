#include "app/NumberRange.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace app {

namespace {

std::string written(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, value == std::trunc(value) ? "%.0f" : "%g", value);
    return buffer;
}

} // namespace

std::optional<double> NumberRange::read(std::string_view text) const
{
    // People write "+3"; the parser takes no sign of its own but "-".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    double value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    if (!(value >= min && value <= max) || (whole && value != std::trunc(value)))
        return std::nullopt;
    return value == 0 ? 0.0 : value; // "-0" is 0.
}

std::string NumberRange::describe(std::string_view unit) const
{
    std::string out = whole ? "a whole number" : "a number";
    if (!unit.empty())
        out += " of " + std::string(unit);
    if (max == noLimit)
        return out + ", " + written(min) + " or more";
    return out + " from " + written(min) + " to " + written(max);
}

} // namespace app
