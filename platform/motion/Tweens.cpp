/*
 * Builds the state of each tween and hands it to the current engine, which owns it; callers get a
 * handle. Two closures do the work: capture reads the start value once, at the first step after
 * the delay, and apply writes a value on each step from then on. A sequence has neither closure,
 * only a flag that makes the engine drive its children.
 */
#include "platform/motion/Tweens.h"

#include "platform/core/Transform.h"
#include "platform/motion/TweenEngine.h"
#include "platform/motion/TweenState.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace platform {

namespace {

// A float property of a target, moved from its value at the start to an end value.
template <class Target, class Read, class Write, class End>
Tween floatTween(Target& target, float seconds, Read read, Write write, End end)
{
    auto state = std::make_shared<TweenState>();
    state->target = Ref<Object>(static_cast<Object&>(target));
    // Zero, negative or NaN seconds give duration 0, which the engine treats as full progress: the
    // end value is written at the first step.
    state->duration = seconds > 0 ? seconds : 0;
    struct Span {
        float from { 0 };
        float to { 0 };
    };
    // Shared by both closures, because apply needs what capture stored on an earlier call.
    auto span = std::make_shared<Span>();
    Ref<Target> ref(target);
    state->capture = [ref, span, read, end] {
        span->from = read(*ref);
        span->to = end(span->from);
    };
    // From 10 to 30, an eased value of 0.25 writes 15; one above 1 would go past the end.
    state->apply = [ref, span, write](float eased) {
        // The engine tested the target before this step.
        write(*ref, span->from + (span->to - span->from) * eased);
    };
    return TweenEngine::current().add(std::move(state));
}

auto absolute(float value)
{
    return [value](float) { return value; };
}

float localY(Transform& transform)
{
    return transform.localPosition().y;
}

void setLocalY(Transform& transform, float y)
{
    // Read again on every write, so changes others made to x and z since the last step survive.
    auto position = transform.localPosition();
    position.y = y;
    transform.setLocalPosition(position);
}

} // namespace

Tween Tweens::moveLocalY(Transform& target, float y, float seconds)
{
    return floatTween(target, seconds, localY, setLocalY, absolute(y));
}

Tween Tweens::moveLocalYBy(Transform& target, float offset, float seconds)
{
    // The end is worked out from the captured start: y 3 with offset 2 ends at 5.
    return floatTween(target, seconds, localY, setLocalY, [offset](float from) { return from + offset; });
}

Tween Tweens::scale(Transform& target, float scale, float seconds)
{
    auto state = std::make_shared<TweenState>();
    state->target = Ref<Object>(static_cast<Object&>(target));
    state->duration = seconds > 0 ? seconds : 0;
    auto from = std::make_shared<Vector3>();
    Ref<Transform> ref(target);
    state->capture = [ref, from] { *from = ref->localScale(); };
    // Each axis leaves from its own start: halfway from (1, 2, 1) to 3 is (2, 2.5, 2).
    state->apply = [ref, from, scale](float eased) {
        ref->setLocalScale(Vector3::lerpUnclamped(*from, Vector3 { scale, scale, scale }, eased));
    };
    return TweenEngine::current().add(std::move(state));
}

Tween Tweens::fade(CanvasGroup& target, float alpha, float seconds)
{
    return floatTween(
        target, seconds, [](CanvasGroup& group) { return group.alpha(); },
        [](CanvasGroup& group, float value) { group.setAlpha(value); }, absolute(alpha));
}

Tween Tweens::fade(Graphic& target, float alpha, float seconds)
{
    return floatTween(
        target, seconds, [](Graphic& graphic) { return graphic.alpha(); },
        [](Graphic& graphic, float value) { graphic.setAlpha(value); }, absolute(alpha));
}

Sequence Tweens::sequence()
{
    auto state = std::make_shared<TweenState>();
    state->isSequence = true;
    // Passes a copy, since the state is still needed for the handle below.
    TweenEngine::current().add(state);
    return Sequence(state);
}

Ease Tweens::defaultEase()
{
    return TweenEngine::current().defaultEase();
}

void Tweens::setDefaultEase(Ease ease)
{
    TweenEngine::current().setDefaultEase(ease);
}

} // namespace platform
