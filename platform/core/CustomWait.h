// CustomWait.h: a wait of the caller's own making, asked once per frame whether to keep waiting.
#pragma once

namespace platform {

// Await a CustomWait from a routine (co_await MyWait { ... }); the routine resumes at the first
// routine step of a frame at which keepWaiting() returns false. It is never asked inside the
// call that starts the wait.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool keepWaiting() = 0;
};

} // namespace platform
