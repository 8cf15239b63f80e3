// ServiceDelivery.h: carries the simulated services' answers to the main thread, in a later frame.
#pragma once

#include "platform/core/DispatchQueue.h"

#include <functional>

namespace platform {

// Real services answer from their own threads some time after a request; the program sees the answer
// on the main thread once the frame loop drains its dispatch queue. The simulation keeps that shape:
// an answer is posted to a dispatch queue and runs at the first drain at which its delay of engine
// time is over, never inside the call that asked for it.
//
// By default answers go to the current engine's queue and count its unscaled time (a paused game
// does not pause an advertisement), so they arrive at the start of a later frame. bind() puts a
// queue and a clock of the caller's own in its place.
class ServiceDelivery {
public:
    using Task = std::function<void()>;
    // Seconds of engine time.
    using Clock = std::function<double()>;

    // A queue and a clock in place of the current engine's (tests without an engine).
    static void bind(DispatchQueue& queue, Clock clock);
    // Back to the current engine; every answer still on its way is dropped.
    static void unbind();
    static bool isBound();

    // Main thread or any thread. Runs the task at the first drain of the queue at which delaySeconds
    // have passed (a negative delay counts as 0). Answers due at the same drain run in the order
    // they were delivered. With no binding and no engine the answer is dropped with a logged error.
    static void deliver(double delaySeconds, Task task);

    // Drops every answer still on its way (a service reset must not call into stale listeners).
    static void cancelPending();
};

} // namespace platform
