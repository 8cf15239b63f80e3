// Color.h: a colour of float channels in [0, 1] (tints, fades, material colours).
#pragma once

namespace platform {

// A forward declaration is enough here, and Color32.h includes this header, so including it back
// would form a cycle.
struct Color32;

// Neither the constructors nor the operators clamp, so a result may leave [0, 1]; only the
// conversion to Color32 brings the channels back into range.
struct Color {
    float r { 0 };
    float g { 0 };
    float b { 0 };
    float a { 1 };

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha)
    {
    }
    // Not explicit, so a Color32 can be passed where a Color is expected; byte 255 becomes 1.
    Color(Color32 c);

    static constexpr Color white() { return { 1, 1, 1, 1 }; }
    static constexpr Color black() { return { 0, 0, 0, 1 }; }
    static constexpr Color clear() { return { 0, 0, 0, 0 }; }
    static constexpr Color red() { return { 1, 0, 0, 1 }; }
    static constexpr Color green() { return { 0, 1, 0, 1 }; }
    static constexpr Color blue() { return { 0, 0, 1, 1 }; }
    static constexpr Color yellow() { return { 1, 0.92156863f, 0.015686275f, 1 }; }

    // t is clamped to [0, 1].
    static constexpr Color lerp(Color x, Color y, float t)
    {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        // Alpha is blended like the other channels: from 1 to 0 at t = 0.25 gives 0.75.
        return { x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t };
    }
    constexpr Color withAlpha(float alpha) const { return { r, g, b, alpha }; }

    // Alpha takes part in the arithmetic too: white() + white() has alpha 2.
    constexpr Color operator+(Color o) const { return { r + o.r, g + o.g, b + o.b, a + o.a }; }
    constexpr Color operator-(Color o) const { return { r - o.r, g - o.g, b - o.b, a - o.a }; }
    constexpr Color operator*(Color o) const { return { r * o.r, g * o.g, b * o.b, a * o.a }; }
    constexpr Color operator*(float s) const { return { r * s, g * s, b * s, a * s }; }
    constexpr Color operator/(float s) const { return { r / s, g / s, b / s, a / s }; }
    // Compares the floats exactly, so colours that differ only by rounding are unequal.
    constexpr bool operator==(Color const&) const = default;
};

} // namespace platform
