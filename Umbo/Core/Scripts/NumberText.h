// NumberText.h: the default text form of numbers (shortest text that reads back to the same value).
#pragma once

#include <string>

namespace Umbo {

// Whole numbers below 1e15 are written without a decimal part or exponent ("123", "-2.5");
// larger and very small magnitudes use an exponent ("1E+20", "1E-07"), as the platform's general
// number format does.
class NumberText final {
public:
    NumberText() = delete;

    static std::string of(double value);
    static std::string of(float value);
};

} // namespace Umbo
