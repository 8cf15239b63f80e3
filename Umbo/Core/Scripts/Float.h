// Float.h: floating-point helpers of the toolkit (powers, clamping, stepping, narrowing, digits).
#pragma once

#include "Umbo/Core/Scripts/FloatDigits.h"

namespace platform {
class Component;
}

namespace Umbo {

// Stateless. Operations marked single precision round every intermediate result to float; NaN and
// infinities follow the usual arithmetic and are never reported as failures.
class Float final {
public:
    Float() = delete;

    static float pow(float value, int p);
    static float sqrt(float value);
    // value when above 0, else -value: 0 gives -0 and -0 gives 0.
    static float abs(float value);
    // t is clamped to [0, 1]; behaviour is accepted for the callers' convenience and unused.
    static double Lerp(platform::Component const* behaviour, double a, double b, float t);
    static float clamp(float value, float min, float max);
    static float distance(float from, float to);
    static float ceil(float value);
    // The power rounded to the nearest int, halves to even.
    static int pow(float value, float pow);
    static float log(float value, int base);
    // Rounded to a whole number, returned as a float.
    static float log2(float value);
    // (value / target * target) - fmod(value, target); a target of 0 gives NaN.
    static float floor(float value, float target);
    // Saturates at the largest float instead of becoming infinite; NaN stays NaN.
    static float toFloat(double value);
    // A step of 0 returns value unchanged.
    static float roundTo(float value, float step);
    static float floorTo(float value, float step);
    static int roundTo(int value, int step);
    // A lazy sequence of factors; nothing is computed until it is walked.
    static FloatDigits GetDigits(double source);
};

} // namespace Umbo
