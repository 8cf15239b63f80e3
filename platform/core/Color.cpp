/*
 * Converts colours between float and byte channels and blends byte colours, with toByte as the one
 * path from a float channel to a byte.
 */
#include "platform/core/Color.h"
#include "platform/core/Color32.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::uint8_t toByte(float channel)
{
    // The clamp comes first because casting a value outside 0-255 would wrap; 0.5 gives 127.5,
    // which lround takes to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Color::Color(Color32 c)
    : r(c.r / 255.0f)
    , g(c.g / 255.0f)
    , b(c.b / 255.0f)
    , a(c.a / 255.0f)
{
}

Color32::Color32(Color c)
    : r(toByte(c.r))
    , g(toByte(c.g))
    , b(toByte(c.b))
    , a(toByte(c.a))
{
}

Color32 Color32::lerp(Color32 x, Color32 y, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto mix = [t](std::uint8_t from, std::uint8_t to) {
        // The cast drops the fraction: from 0 to 255 at t = 0.5 gives 127.
        return static_cast<std::uint8_t>(from + (to - from) * t);
    };
    return { mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a) };
}

} // namespace platform
