// Vec2.h: 2D vector helpers of the toolkit; each bool chooses whether that component is worked on.
#pragma once

#include "platform/core/Vector2.h"

namespace Umbo {

class Vec2 final {
public:
    Vec2() = delete;

    // A NaN argument keeps the vector's own component; infinities are taken as given.
    static platform::Vector2 set(platform::Vector2 vector, float x, float y);
    static platform::Vector2 abs(platform::Vector2 value, bool x, bool y);
    // Chosen components become -|c|.
    static platform::Vector2 neg(platform::Vector2 value, bool x, bool y);
    // t below 0 gives value, above 1 gives target.
    static platform::Vector2 lerp(platform::Vector2 value, platform::Vector2 target, float t);
    // Halves to even; otherwise floor(c + 0.5) in single precision.
    static platform::Vector2 round(platform::Vector2 value, bool x, bool y);
    static platform::Vector2 floor(platform::Vector2 value, bool x, bool y);

    // The component rules shared with Umbo::Vec3.
    static float keepUnlessNaN(float current, float given);
    static float lerpComponent(float value, float target, float t);
    static float roundComponent(float value);
};

} // namespace Umbo
