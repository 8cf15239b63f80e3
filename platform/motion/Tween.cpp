/*
 * Each call first locks the weak state, so once that state is gone the setters change nothing yet
 * still return the handle for chaining, and the queries answer false or 0.
 */
#include "platform/motion/Tween.h"

#include "platform/motion/TweenState.h"

namespace platform {

Tween& Tween::setDelay(float seconds)
{
    // A negative or NaN delay fails the comparison and becomes 0.
    if (auto tween = state())
        tween->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setEase(Ease ease)
{
    if (auto tween = state())
        tween->ease = ease;
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> call)
{
    if (auto tween = state())
        tween->updated = std::move(call);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> call)
{
    if (auto tween = state())
        tween->completed = std::move(call);
    return *this;
}

namespace {
void killTree(TweenState& tween)
{
    if (tween.done())
        return;
    // Marked before the children, so an engine loop running over them stops at its next check.
    tween.killed = true;
    for (auto const& child : tween.children)
        killTree(*child.tween);
}
} // namespace

void Tween::kill()
{
    if (auto tween = state())
        killTree(*tween);
}

bool Tween::isActive() const
{
    auto tween = state();
    return tween && !tween->done();
}

float Tween::duration() const
{
    auto tween = state();
    return tween ? static_cast<float>(tween->duration) : 0.0f;
}

} // namespace platform
