// Delegate.h: calls back after a wait, through a routine started on a host component.
#pragma once

#include "platform/core/Routine.h"

#include <functional>

namespace platform {
class Component;
}

namespace Umbo {

// Nothing is returned: a scheduled call ends unrun only with its host (its object deactivated or
// destroyed, or the component destroyed). Absent callbacks are skipped.
class Delegate final {
public:
    Delegate() = delete;

    // After `time` seconds of real time from the call; goes on at time scale 0.
    static void Schedule(platform::Component& behaviour, float time, std::function<void()> callback);
    // After `time` seconds of scaled game time.
    static void ScheduleScaled(platform::Component& behaviour, float time, std::function<void()> callback);
    // Asks `predicate` inside the call and then once a frame; once it is false, runs `onQueue`,
    // waits `t` scaled seconds and runs `callback`. Fails with a null reference without a predicate.
    static void QueueSchedule(platform::Component& behaviour, float t, std::function<void()> callback,
        std::function<void()> onQueue, std::function<bool()> predicate);

private:
    static platform::Routine ISchedule(float time, std::function<void()> callback);
    static platform::Routine IScheduleScaled(float time, std::function<void()> callback);
    static platform::Routine IQueueSchedule(float t, std::function<void()> callback,
        std::function<void()> onQueue, std::function<bool()> predicate);
};

} // namespace Umbo
