/*
 * Turns one held value into text under an optional format part. The visitor picks the overload for
 * the stored type; only the numeric ones parse the format part, so a bad one goes unnoticed on
 * text, booleans and the missing value. Parsed formats then go to the integer or the real writer,
 * which share the fixed-point and grouping helpers.
 */
#include "Umbo/Core/Scripts/FormatArg.h"

#include "Umbo/Core/Scripts/NumberText.h"
#include "platform/core/Errors.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <type_traits>

namespace Umbo {

namespace {

// A precision of -1 means that none was given; each writer then applies its own default.
struct NumberFormat {
    char kind { 'G' };
    int precision { -1 };
};

// Splits a format part into its letter and up to two digits: "D3" gives D and 3, "F" gives F and
// -1, and empty text gives G and -1. The letter keeps its case, because hexadecimal output depends
// on it.
NumberFormat parseFormat(std::string_view format)
{
    NumberFormat parsed;
    if (format.empty())
        return parsed;
    parsed.kind = format.front();
    std::string_view digits = format.substr(1);
    // Two digits at most keep the precision at 99 or below, which the fixed buffer in fixed()
    // relies on.
    if (digits.size() > 2)
        throw platform::FormatError("Format part \"" + std::string(format) + "\" is not a number format.");
    if (!digits.empty()) {
        parsed.precision = 0;
        for (char c : digits) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                throw platform::FormatError(
                    "Format part \"" + std::string(format) + "\" is not a number format.");
            parsed.precision = parsed.precision * 10 + (c - '0');
        }
    }
    switch (std::toupper(static_cast<unsigned char>(parsed.kind))) {
    case 'G':
    case 'D':
    case 'X':
    case 'F':
    case 'N':
        return parsed;
    default:
        throw platform::FormatError("Format part \"" + std::string(format) + "\" is not supported.");
    }
}

std::string fixed(double value, int decimals)
{
    // The longest double has 309 integral digits; with sign, point and 99 decimals that is 410
    // characters, so nothing is cut off.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Groups the integral digits by three with ",".
std::string grouped(std::string const& plain)
{
    // The sign is copied ahead of the loop so that it doesn't count as a digit and no comma can
    // follow it.
    std::size_t start = plain.empty() || plain.front() != '-' ? 0 : 1;
    std::size_t end = plain.find('.');
    if (end == std::string::npos)
        end = plain.size();
    std::string out = plain.substr(0, start);
    for (std::size_t i = start; i < end; ++i) {
        out += plain[i];
        // Counts the integral digits still to come: in "1234567.89" a comma follows the 1 (six
        // left) and the 4 (three left).
        std::size_t const left = end - i - 1;
        if (left > 0 && left % 3 == 0)
            out += ',';
    }
    out += plain.substr(end);
    return out;
}

// Zeros go between the sign and the digits, and the sign doesn't count towards the minimum: -5
// with a minimum of 3 gives "-005".
std::string padDigits(std::string digits, int minimum)
{
    bool const negative = !digits.empty() && digits.front() == '-';
    std::string body = negative ? digits.substr(1) : digits;
    // The size is compared as an int because the minimum may be -1; as an unsigned number that
    // would be huge and ask for endless padding.
    if (static_cast<int>(body.size()) < minimum)
        body.insert(0, static_cast<std::size_t>(minimum) - body.size(), '0');
    return negative ? "-" + body : body;
}

template <class Integer> std::string integerText(Integer value, NumberFormat format)
{
    switch (std::toupper(static_cast<unsigned char>(format.kind))) {
    case 'D':
        return padDigits(std::to_string(value), format.precision);
    case 'X': {
        char buffer[32];
        bool const upper = format.kind == 'X';
        // Negative values show their two's complement, 32 bits wide when they fit.
        auto bits = static_cast<unsigned long long>(value);
        // The value was widened to 64 bits on storing, so -1 would show sixteen digits; the mask
        // brings it back to "ffffffff". Values below the 32-bit range keep all 64 bits.
        if constexpr (std::is_signed_v<Integer>) {
            if (value < 0 && value >= INT32_MIN)
                bits &= 0xffffffffull;
        }
        std::snprintf(buffer, sizeof buffer, upper ? "%llX" : "%llx", bits);
        return padDigits(buffer, format.precision);
    }
    case 'F':
        return fixed(static_cast<double>(value), format.precision < 0 ? 2 : format.precision);
    case 'N':
        return grouped(fixed(static_cast<double>(value), format.precision < 0 ? 2 : format.precision));
    // Only G arrives here, as parseFormat rejects other letters; its precision has no effect.
    default:
        return std::to_string(value);
    }
}

template <class Real> std::string realText(Real value, NumberFormat format)
{
    switch (std::toupper(static_cast<unsigned char>(format.kind))) {
    case 'F':
        return fixed(value, format.precision < 0 ? 2 : format.precision);
    case 'N':
        return grouped(fixed(value, format.precision < 0 ? 2 : format.precision));
    case 'D':
    case 'X':
        throw platform::FormatError("Integer format parts do not apply to fractional numbers.");
    default:
        return NumberText::of(value);
    }
}

} // namespace

std::string FormatArg::text(std::string_view format) const
{
    struct Visitor {
        std::string_view format;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool value) const { return value ? "True" : "False"; }
        std::string operator()(std::string const& value) const { return value; }
        std::string operator()(std::int64_t value) const { return integerText(value, parseFormat(format)); }
        std::string operator()(std::uint64_t value) const { return integerText(value, parseFormat(format)); }
        std::string operator()(float value) const { return realText(value, parseFormat(format)); }
        std::string operator()(double value) const { return realText(value, parseFormat(format)); }
    };
    return std::visit(Visitor { format }, m_value);
}

} // namespace Umbo
