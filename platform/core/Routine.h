// Routine.h: a routine as a C++20 coroutine, hosted by a component and stepped by the frame loop.
#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/CustomWait.h"
#include "platform/core/Waits.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class RoutineScheduler;

namespace detail {

// What a suspended routine waits for; filled at the co_await, read by the scheduler.
struct Wait {
    enum class Kind {
        None,
        Seconds,
        RealSeconds,
        NextFrame,
        EndOfFrame,
        FixedStep,
        Until,
        While,
        Operation,
        Custom
    };
    Kind kind { Kind::None };
    double seconds { 0 };
    std::function<bool()> predicate;
    AsyncOperation operation;
    CustomWait* custom { nullptr };
};

// The scheduler's record of one started routine, shared by the chain of nested routines in it.
struct RoutineRun;

// Implemented by the scheduler: records the wait and which frame of the chain to resume.
void suspendOn(RoutineRun* run, Wait wait, std::coroutine_handle<> leaf);
void setLeaf(RoutineRun* run, std::coroutine_handle<> leaf);
void markFinished(RoutineRun* run);

} // namespace detail

// Move-only; owns its coroutine frame. Created suspended: nothing runs until startRoutine(), which
// runs the first step inside the call. Only the scheduler resumes it afterwards.
// Awaitable: Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, While, an
// AsyncOperation, any CustomWait, and another Routine (run to its end as part of this one).
// NOTE: Parameters go by value; references dangle after the first suspension.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        detail::Wait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle handle);
        void await_resume() const noexcept { }
    };

    struct NestedAwaiter {
        Handle inner;
        explicit NestedAwaiter(Handle handle)
            : inner(handle)
        {
        }
        NestedAwaiter(NestedAwaiter&& other) noexcept
            : inner(std::exchange(other.inner, {}))
        {
        }
        NestedAwaiter(NestedAwaiter const&) = delete;
        ~NestedAwaiter()
        {
            if (inner)
                inner.destroy();
        }
        bool await_ready() const noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Handle outer) noexcept;
        void await_resume();
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept { }
    };

    struct promise_type {
        detail::RoutineRun* run { nullptr };
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(Seconds wait);
        WaitAwaiter await_transform(RealSeconds wait);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(FixedStep);
        WaitAwaiter await_transform(Until wait);
        WaitAwaiter await_transform(While wait);
        WaitAwaiter await_transform(AsyncOperation operation);
        // The wait object lives in the awaiting frame until the co_await completes.
        WaitAwaiter await_transform(CustomWait& wait);
        WaitAwaiter await_transform(CustomWait&& wait)
        {
            return await_transform(static_cast<CustomWait&>(wait));
        }
        NestedAwaiter await_transform(Routine&& nested) { return NestedAwaiter(nested.release()); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept
        : m_handle(std::exchange(other.m_handle, {}))
    {
    }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(Routine const&) = delete;
    Routine& operator=(Routine const&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    // Hands the frame over; the caller owns it from now on.
    Handle release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle)
        : m_handle(handle)
    {
    }
    void reset()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

} // namespace platform
