// RoutineScheduler.h: runs the routines of components and the delayed calls, step by step in the frame loop.
#pragma once

#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Component;
class FrameTime;

namespace detail {

struct RoutineRun {
    std::uint64_t id { 0 };
    RoutineScheduler* scheduler { nullptr };
    Component* host { nullptr }; // Runs are dropped before their host is deleted.
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    Wait wait;
    // Counters at the co_await: a wait is checked only at a later step of its kind.
    std::uint64_t waitFrame { 0 };
    std::uint64_t waitStep { 0 };
    double waitUntil { 0 };
    bool finished { false }; // The coroutine ran to its end.
    bool stopped { false }; // Stopped from outside: never resumed again.
    bool ended { false }; // Taken off its host's count; its frame goes as soon as it is not running.
    bool running { false };
};

} // namespace detail

class RoutineScheduler {
public:
    enum class Step { FixedStep, Frame, EndOfFrame };

    explicit RoutineScheduler(FrameTime const& time);
    ~RoutineScheduler();
    RoutineScheduler(RoutineScheduler const&) = delete;
    RoutineScheduler& operator=(RoutineScheduler const&) = delete;

    // Runs the first step inside the call. A routine that finishes (or fails) in its first step
    // still gets a handle; stopping it does nothing.
    RoutineHandle start(Component& host, Routine routine);
    // Stopping a finished, stopped or never-started handle does nothing.
    void stop(RoutineHandle handle);
    void stopAll(Component const& host);
    bool isRunning(RoutineHandle handle) const;
    std::size_t count() const;

    // Delayed call of a host's method by name after scaled seconds; dropped if the host is gone.
    void invoke(Component& host, std::string method, double seconds);

    // Frame loop: resumes the routines whose waits of that kind are over.
    void runStep(Step step);
    // Frame loop: the delayed calls that are due, right after the frame's routine step.
    void runDelayedCalls();

    // Frame-loop bookkeeping that the waits read.
    void beginFrame(std::uint64_t frame) { m_frame = frame; }
    void setInEndOfFrame(bool inEndOfFrame) { m_inEndOfFrame = inEndOfFrame; }

    // For detail::suspendOn.
    void recordWait(detail::RoutineRun& run, detail::Wait wait, std::coroutine_handle<> leaf);

private:
    struct DelayedCall {
        ObjectId host;
        std::string method;
        double due { 0 };
        std::uint64_t step { 0 };
    };

    bool isOver(detail::RoutineRun& run, Step step);
    void resume(detail::RoutineRun& run);
    void finish(detail::RoutineRun& run);
    void sweep();

    FrameTime const& m_time;
    std::vector<std::unique_ptr<detail::RoutineRun>> m_runs;
    std::vector<DelayedCall> m_delayed;
    std::uint64_t m_nextId { 1 };
    std::uint64_t m_frame { 0 };
    std::uint64_t m_frameSteps { 0 };
    std::uint64_t m_fixedSteps { 0 };
    std::uint64_t m_endSteps { 0 };
    std::uint64_t m_delayedSteps { 0 };
    bool m_inEndOfFrame { false };
    bool m_needsSweep { false };
};

} // namespace platform
