// NumberText.h: numbers read from text as servers and plugins write them, blanks and sign allowed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Blanks are the white-space characters tab, line feed, vertical tab, form feed, carriage return
// and space; they may lead and trail, and one '+' or '-' may lead the number ("  +12 ").
class NumberText {
public:
    // A whole decimal number: " 1", "+1", "-7 ". None for anything else ("1.0", "1e3", "- 1", "")
    // or outside the 64-bit range.
    static std::optional<std::int64_t> parseInteger(std::string_view text);
    // A decimal number with an optional fraction and exponent ("2.5", " -1e3 "). None for anything
    // else, and for what is not finite ("inf", "nan", "1e400").
    static std::optional<double> parseNumber(std::string_view text);
};

} // namespace platform
