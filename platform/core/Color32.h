// Color32.h: a colour of byte channels (0-255), as stored in pictures and hex colour codes.
#pragma once

#include "platform/core/Color.h"

#include <cstdint>

namespace platform {

struct Color32 {
    std::uint8_t r { 0 };
    std::uint8_t g { 0 };
    std::uint8_t b { 0 };
    std::uint8_t a { 255 };

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha)
    {
    }
    // Channels are clamped to [0, 1] and rounded to the nearest byte.
    Color32(Color c);

    static Color32 lerp(Color32 x, Color32 y, float t);
    constexpr bool operator==(Color32 const&) const = default;
};

} // namespace platform
