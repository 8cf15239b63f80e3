/*
 * Writes a float or double as its shortest digits. Special values and zero are answered directly;
 * everything else goes through scientific notation, whose digits and exponent are then laid out
 * again in plain or exponent form.
 */
#include "Umbo/Core/Scripts/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Umbo {

namespace {

// Lays out the shortest digits of a finite value, taken from its scientific form.
std::string layout(std::string_view scientific)
{
    bool const negative = !scientific.empty() && scientific.front() == '-';
    if (negative)
        scientific.remove_prefix(1);
    auto const e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.')
            digits += c;
    // The exponent text looks like "+02"; atoi accepts the sign and the leading zero.
    int const exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    // The plain form covers exponents -5 to 14: 0.00001 is written out, while 0.000001 becomes
    // "1E-06" and 1e15 becomes "1E+15".
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += exponent < 0 ? "E-" : "E+";
        int const magnitude = std::abs(exponent);
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        // For 0.05 the exponent is -2, so one zero goes between the point and the digit.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    auto const integral = static_cast<std::size_t>(exponent) + 1;
    // Too few digits are filled up with zeros: 1200 arrives as "12" with exponent 3 and needs four
    // integral digits.
    if (digits.size() <= integral) {
        out += digits;
        out.append(integral - digits.size(), '0');
        return out;
    }
    out += digits.substr(0, integral);
    out += '.';
    out += digits.substr(integral);
    return out;
}

template <class T> std::string format(T value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Negative zero also compares equal to 0, so the sign bit has to be asked.
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    // Digits are chosen for T itself, so the float 0.1 gives "0.1" and not the longer digits of
    // its double value.
    auto const result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return layout(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

} // namespace

std::string NumberText::of(double value)
{
    return format(value);
}

std::string NumberText::of(float value)
{
    return format(value);
}

} // namespace Umbo
