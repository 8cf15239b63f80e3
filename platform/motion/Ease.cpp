#include "platform/motion/Ease.h"

#include <cmath>
#include <numbers>

namespace platform {

float evaluateEase(Ease ease, float progress)
{
    float const t = progress < 0 ? 0 : (progress > 1 ? 1 : progress);
    // NOTE: the ends are pinned so a finished tween lands exactly on its target value.
    if (t == 0 || t == 1)
        return t;
    constexpr float halfPi = std::numbers::pi_v<float> / 2;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::SineIn:
        return 1 - std::cos(t * halfPi);
    case Ease::SineOut:
        return std::sin(t * halfPi);
    case Ease::SineInOut:
        return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    case Ease::QuadIn:
        return t * t;
    case Ease::QuadOut:
        return t * (2 - t);
    case Ease::QuadInOut:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

} // namespace platform
