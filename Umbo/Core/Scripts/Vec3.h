// Vec3.h: 3D vector helpers of the toolkit; each bool chooses whether that component is worked on.
#pragma once

#include "platform/core/Vector3.h"

namespace Umbo {

class Vec3 final {
public:
    Vec3() = delete;

    // Per component as Umbo::Float::clamp.
    static platform::Vector3 clamp(platform::Vector3 vector, platform::Vector3 min, platform::Vector3 max);
    // A NaN argument keeps the vector's own component.
    static platform::Vector3 set(platform::Vector3 vector, float x, float y, float z);
    static platform::Vector3 abs(platform::Vector3 value, bool x, bool y, bool z);
    static platform::Vector3 lerp(platform::Vector3 value, platform::Vector3 target, float t);
    static platform::Vector3 round(platform::Vector3 value, bool x, bool y, bool z);
    static platform::Vector3 floor(platform::Vector3 value, bool x, bool y, bool z);
};

} // namespace Umbo
