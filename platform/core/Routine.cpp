/*
 * Turns each co_await in a routine into a wait record for the scheduler, or into a jump into a
 * nested routine. The await_transform overloads pack the awaited value into a detail::Wait, which
 * WaitAwaiter hands over on suspension. Nested routines share the outer one's run: control passes
 * straight to the inner coroutine and comes back through FinalAwaiter.
 */
#include "platform/core/Routine.h"

namespace platform {

void Routine::WaitAwaiter::await_suspend(Handle handle)
{
    detail::suspendOn(handle.promise().run, std::move(wait), handle);
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) noexcept
{
    auto& promise = inner.promise();
    // Set before the inner body runs, because its own waits reach the scheduler through this
    // pointer.
    promise.run = outer.promise().run;
    promise.continuation = outer;
    detail::setLeaf(promise.run, inner);
    return inner;
}

void Routine::NestedAwaiter::await_resume()
{
    // An exception that escaped the inner routine surfaces here, at the outer co_await, where the
    // outer routine can catch it.
    if (inner && inner.promise().exception)
        std::rethrow_exception(inner.promise().exception);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept
{
    auto& promise = handle.promise();
    if (promise.continuation) {
        detail::setLeaf(promise.run, promise.continuation);
        return promise.continuation;
    }
    // Without a continuation this is the root; the no-op handle returns control to whoever resumed
    // the chain.
    detail::markFinished(promise.run);
    return std::noop_coroutine();
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds wait)
{
    return { { detail::Wait::Kind::Seconds, wait.seconds, {}, {}, nullptr } };
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RealSeconds wait)
{
    return { { detail::Wait::Kind::RealSeconds, wait.seconds, {}, {}, nullptr } };
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame)
{
    return { { detail::Wait::Kind::NextFrame, 0, {}, {}, nullptr } };
}

Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame)
{
    return { { detail::Wait::Kind::EndOfFrame, 0, {}, {}, nullptr } };
}

Routine::WaitAwaiter Routine::promise_type::await_transform(FixedStep)
{
    return { { detail::Wait::Kind::FixedStep, 0, {}, {}, nullptr } };
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Until wait)
{
    return { { detail::Wait::Kind::Until, 0, std::move(wait.predicate), {}, nullptr } };
}

Routine::WaitAwaiter Routine::promise_type::await_transform(While wait)
{
    return { { detail::Wait::Kind::While, 0, std::move(wait.predicate), {}, nullptr } };
}

Routine::WaitAwaiter Routine::promise_type::await_transform(AsyncOperation operation)
{
    return { { detail::Wait::Kind::Operation, 0, {}, std::move(operation), nullptr } };
}

Routine::WaitAwaiter Routine::promise_type::await_transform(CustomWait& wait)
{
    return { { detail::Wait::Kind::Custom, 0, {}, {}, &wait } };
}

} // namespace platform
