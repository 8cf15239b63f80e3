#include "Umbo/Core/Scripts/WhileLoop.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <limits>

namespace Umbo::YieldInstruction {

WhileLoop::WhileLoop(float duration, std::function<void(float)> action)
    : duration(duration)
    , action(std::move(action))
{
}

bool WhileLoop::keepWaiting()
{
    if (action)
        action(t);
    // A duration of 0 or below counts as a thousandth of a second, so it never divides by zero.
    float const d = std::clamp(duration, 0.001f, std::numeric_limits<float>::max());
    t += platform::Time::delta() / d;
    return t < 1;
}

} // namespace Umbo::YieldInstruction
