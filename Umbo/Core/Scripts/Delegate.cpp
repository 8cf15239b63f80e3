/*
 * Each public call moves its callbacks into a coroutine and starts that on the host component. The
 * coroutines take their arguments by value, because they go on after the caller's own variables
 * may be gone.
 */
#include "Umbo/Core/Scripts/Delegate.h"

#include "platform/core/Component.h"
#include "platform/core/Errors.h"

namespace Umbo {

void Delegate::Schedule(platform::Component& behaviour, float time, std::function<void()> callback)
{
    behaviour.startRoutine(ISchedule(time, std::move(callback)));
}

void Delegate::ScheduleScaled(platform::Component& behaviour, float time, std::function<void()> callback)
{
    behaviour.startRoutine(IScheduleScaled(time, std::move(callback)));
}

void Delegate::QueueSchedule(platform::Component& behaviour, float t, std::function<void()> callback,
    std::function<void()> onQueue, std::function<bool()> predicate)
{
    // Checked before the routine is created, as calling an empty std::function would throw
    // std::bad_function_call from inside it.
    if (!predicate)
        throw platform::NullReferenceError(
            "Delegate::QueueSchedule needs a predicate that says when to stop waiting.");
    behaviour.startRoutine(IQueueSchedule(t, std::move(callback), std::move(onQueue), std::move(predicate)));
}

platform::Routine Delegate::ISchedule(float time, std::function<void()> callback)
{
    co_await platform::RealSeconds { time };
    if (callback)
        callback();
}

platform::Routine Delegate::IScheduleScaled(float time, std::function<void()> callback)
{
    co_await platform::Seconds { time };
    if (callback)
        callback();
}

platform::Routine Delegate::IQueueSchedule(
    float t, std::function<void()> callback, std::function<void()> onQueue, std::function<bool()> predicate)
{
    // The first test runs inside the call, so a predicate that is false at once runs onQueue there.
    while (predicate())
        co_await platform::NextFrame {};
    // Reached once, after the predicate first gives false.
    if (onQueue)
        onQueue();
    // This wait starts only when onQueue has returned, so t is counted from there and not from the
    // QueueSchedule call.
    co_await platform::Seconds { t };
    if (callback)
        callback();
}

} // namespace Umbo
