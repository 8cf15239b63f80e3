// Int.h: whole-number helpers of the toolkit (rounding, logarithms, clamping, stepping).
#pragma once

#include <cstdint>

namespace Umbo {

// Stateless: every operation takes the value it works on first.
class Int final {
public:
    Int() = delete;

    // Nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
    static int round(float value);
    // Logarithm of value to base, computed in double and rounded through single precision.
    static int log(int value, int base);
    static int log2(int value);
    // The smallest int maps to itself, as two's complement wraps.
    static int abs(int value);
    static int floor(float value);
    static int toInt(std::uint8_t value);
    // 2q - value with q = value truncated down to a multiple of target.
    static int floor(int value, int target);
    // The lower bound is tested first, so crossed bounds give min.
    static int clamp(int value, int min, int max);

    // Conversion used by every helper that turns a double into an int: values beyond the int range
    // saturate and NaN gives 0, where plain conversion would be undefined.
    static int fromDouble(double value);
};

} // namespace Umbo
