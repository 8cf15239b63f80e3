// ServiceDelivery.h: carries the simulated services' answers to the main thread, in a later frame.
#pragma once

#include "platform/core/DispatchQueue.h"

#include <functional>

namespace platform {

// Real services answer from their own threads some time after a request; the program sees the answer
// on the main thread once the frame loop drains its dispatch queue. The simulation keeps that shape:
// an answer is posted to the bound queue and runs at the first drain at which its delay of engine
// time is over, never inside the call that asked for it.
class ServiceDelivery {
public:
    using Task = std::function<void()>;
    // Seconds of engine time; unscaled, because a paused game does not pause an advertisement.
    using Clock = std::function<double()>;

    // Where answers go and how time is read. Runners and tests bind before any request is made.
    static void bind(DispatchQueue& queue, Clock clock);
    // Forgets the binding and every answer still on its way.
    static void unbind();
    static bool isBound();

    // Main thread or any thread. Runs the task at the first drain of the bound queue at which
    // delaySeconds have passed (a negative delay counts as 0). Answers due at the same drain run in
    // the order they were delivered. Without a binding the answer is dropped with a logged error.
    static void deliver(double delaySeconds, Task task);

    // Drops every answer still on its way (a service reset must not call into stale listeners).
    static void cancelPending();
};

} // namespace platform
