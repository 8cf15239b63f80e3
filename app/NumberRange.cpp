/*
 * Reads a typed number against a range and words that same range for error messages, so the check
 * and the message cannot drift apart.
 */
#include "app/NumberRange.h"

#include "platform/data/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// Whole values print without a decimal point or exponent: 5184000 stays "5184000", where %g would
// give "5.184e+06".
std::string written(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, value == std::trunc(value) ? "%.0f" : "%g", value);
    return buffer;
}

} // namespace

std::optional<double> NumberRange::read(std::string_view text) const
{
    // Typed numbers are whole words: blanks around one mean a misplaced quote or a split option.
    auto const blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    if (text.empty() || blank(text.front()) || blank(text.back()))
        return std::nullopt;
    auto const value = platform::NumberText::parseNumber(text);
    // The comparison is written as a negated "inside" test because NaN fails both halves and so is
    // refused too.
    if (!value || !(*value >= min && *value <= max) || (whole && *value != std::trunc(*value)))
        return std::nullopt;
    return *value == 0 ? 0.0 : *value; // "-0" is 0.
}

std::string NumberRange::describe(std::string_view unit) const
{
    std::string out = whole ? "a whole number" : "a number";
    if (!unit.empty())
        out += " of " + std::string(unit);
    // An untouched maximum counts as no limit and is left out of the message.
    if (max == noLimit)
        return out + ", " + written(min) + " or more";
    return out + " from " + written(min) + " to " + written(max);
}

} // namespace app
