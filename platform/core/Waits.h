// Waits.h: what a routine can co_await, one type per clock or condition.
#pragma once

#include <functional>

namespace platform {

// Scaled game time: stands still at time scale 0.
struct Seconds {
    double seconds { 0 };
};

// Real time measured from the co_await: goes on at time scale 0.
struct RealSeconds {
    double seconds { 0 };
};

// Resumes at the next frame's routine step.
struct NextFrame { };

// Resumes after drawing, at this frame's end (at the next frame's end when awaited during the end of frame).
struct EndOfFrame { };

// Resumes after the next fixed step's callbacks.
struct FixedStep { };

// Tested once per frame at the routine step, first at the step after the co_await.
struct Until {
    std::function<bool()> predicate;
};

// Keeps waiting while the predicate holds, tested like Until.
struct While {
    std::function<bool()> predicate;
};

} // namespace platform
