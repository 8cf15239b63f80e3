/*
 * Turns text into a 64-bit integer or a double with std::from_chars, which ignores the locale.
 * Both parsers strip blanks, take the sign, read the unsigned rest and require that all of it was
 * used. Any failure gives an empty optional, never a partial value.
 */
#include "platform/data/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view withoutBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars takes a '-' but no '+'; either must be followed by the number itself.
bool takeSign(std::string_view& text, bool& negative)
{
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    char const first = text.front();
    // Rejects a second sign or a blank after the sign, and also "inf" and "nan", which from_chars
    // would read as a double.
    return (first >= '0' && first <= '9') || first == '.';
}

} // namespace

std::optional<std::int64_t> NumberText::parseInteger(std::string_view text)
{
    text = withoutBlanks(text);
    bool negative = false;
    if (!takeSign(text, negative))
        return std::nullopt;
    // Read as unsigned so that the most negative value, whose magnitude has no signed form, fits.
    std::uint64_t magnitude = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The end check refuses leftovers: "1.0" stops at the point after reading 1.
    if (error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    constexpr std::uint64_t largest = static_cast<std::uint64_t>(INT64_MAX);
    if (!negative) {
        if (magnitude > largest)
            return std::nullopt;
        return static_cast<std::int64_t>(magnitude);
    }
    // The negative side reaches one further, to 9223372036854775808. That magnitude has no signed
    // form to negate, so INT64_MIN is returned directly.
    if (magnitude > largest + 1)
        return std::nullopt;
    return magnitude == largest + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
}

std::optional<double> NumberText::parseNumber(std::string_view text)
{
    text = withoutBlanks(text);
    bool negative = false;
    if (!takeSign(text, negative))
        return std::nullopt;
    double value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    // The sign is applied last, so "-0" gives negative zero.
    return negative ? -value : value;
}

} // namespace platform
