/*
 * Keeps a record of each started routine and resumes it when a frame-loop step finds its wait
 * over. The first step runs inside start(); at a co_await, recordWait() stores the wait with the
 * counters of that moment. runStep() raises its step's counter, tests the waits with isOver() and
 * resumes the leaf, the innermost suspended coroutine of the chain. Ending a routine marks its
 * record and frees its frame, but the record stays in m_runs until sweep() runs after the pass, so
 * indices hold while routines start or stop others. Delayed calls live in a separate list with its
 * own pass.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/CallbackGuard.h"
#include "platform/core/Component.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

namespace platform {

namespace detail {

void suspendOn(RoutineRun* run, Wait wait, std::coroutine_handle<> leaf)
{
    // A routine only runs inside the scheduler, which gave the chain its run.
    assert(run && run->scheduler);
    run->scheduler->recordWait(*run, std::move(wait), leaf);
}

void setLeaf(RoutineRun* run, std::coroutine_handle<> leaf)
{
    if (run)
        run->leaf = leaf;
}

void markFinished(RoutineRun* run)
{
    if (run)
        run->finished = true;
}

} // namespace detail

namespace {

using Kind = detail::Wait::Kind;

// Frame deltas summed in floating point fall a hair short of round numbers (30 frames of 1/60 s
// add up to just under 0.5 s); a wait that is due within this margin counts as due.
constexpr double dueMargin = 1e-7;

// Names the step that tests a kind of wait. recordWait() and isOver() both use it, so a wait is
// compared with the same counter it was recorded from.
RoutineScheduler::Step stepOf(Kind kind)
{
    switch (kind) {
    case Kind::FixedStep:
        return RoutineScheduler::Step::FixedStep;
    case Kind::EndOfFrame:
        return RoutineScheduler::Step::EndOfFrame;
    default:
        return RoutineScheduler::Step::Frame;
    }
}

std::string describeHost(Component const* host)
{
    if (!host)
        return "a component";
    return std::string(typeid(*host).name()) + " on \"" + host->name() + "\"";
}

} // namespace

RoutineScheduler::RoutineScheduler(FrameTime const& time)
    : m_time(time)
{
}

RoutineScheduler::~RoutineScheduler()
{
    for (auto& run : m_runs) {
        // Destroying the root frees the whole chain: each outer frame holds the NestedAwaiter that
        // destroys its inner frame.
        if (run->root)
            run->root.destroy();
    }
}

RoutineHandle RoutineScheduler::start(Component& host, Routine routine)
{
    if (!routine.valid())
        return {};
    auto run = std::make_unique<detail::RoutineRun>();
    run->id = m_nextId++;
    run->scheduler = this;
    run->host = &host;
    run->root = routine.release();
    // The run must be in the promise before the first resume, since the first co_await already
    // reports to it.
    run->root.promise().run = run.get();
    run->leaf = run->root;
    ++host.m_routineCount;
    // Refers to the record on the heap, so it stays valid if the first step starts more routines
    // and m_runs reallocates.
    auto& added = *run;
    m_runs.push_back(std::move(run));
    RoutineHandle handle { added.id };
    resume(added);
    return handle;
}

void RoutineScheduler::stop(RoutineHandle handle)
{
    if (!handle.isSet())
        return;
    for (auto& run : m_runs) {
        if (run->id != handle.id)
            continue;
        if (!run->ended)
            finish(*run);
        return;
    }
}

void RoutineScheduler::stopAll(Component const& host)
{
    // The host's count spares hosts without live routines the scan over all runs.
    if (host.m_routineCount == 0)
        return;
    for (auto& run : m_runs) {
        if (run->host == &host && !run->ended)
            finish(*run);
    }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const
{
    for (auto const& run : m_runs) {
        // An ended run can stay listed until the next sweep, so being found is not enough.
        if (run->id == handle.id)
            return !run->ended;
    }
    return false;
}

std::size_t RoutineScheduler::count() const
{
    return static_cast<std::size_t>(
        std::count_if(m_runs.begin(), m_runs.end(), [](auto const& run) { return !run->ended; }));
}

void RoutineScheduler::invoke(Component& host, std::string method, double seconds)
{
    // The host is kept by id, not by pointer, so it may be destroyed before the call is due.
    // Negative delays count as zero.
    m_delayed.push_back(
        { host.objectId(), std::move(method), m_time.time() + std::max(0.0, seconds), m_delayedSteps });
}

void RoutineScheduler::recordWait(detail::RoutineRun& run, detail::Wait wait, std::coroutine_handle<> leaf)
{
    run.leaf = leaf;
    // Lets NextFrame tell a later step of the same frame from a new frame: a wait recorded in
    // frame 7 is over only once m_frame is 8.
    run.waitFrame = m_frame;
    switch (wait.kind) {
    case Kind::Seconds:
        run.waitUntil = m_time.time() + wait.seconds;
        break;
    case Kind::RealSeconds:
        run.waitUntil = m_time.realtimeSinceStartup() + wait.seconds;
        break;
    default:
        break;
    }
    // Remembers how many steps of the testing kind have begun. A FixedStep wait recorded at 4 is
    // over in pass 5; one recorded during pass 5 holds until pass 6.
    switch (stepOf(wait.kind)) {
    case Step::FixedStep:
        run.waitStep = m_fixedSteps;
        break;
    case Step::EndOfFrame:
        run.waitStep = m_endSteps;
        break;
    case Step::Frame:
        run.waitStep = m_frameSteps;
        break;
    }
    run.wait = std::move(wait);
}

bool RoutineScheduler::isOver(detail::RoutineRun& run, Step step)
{
    if (run.ended || run.running || run.wait.kind == Kind::None || stepOf(run.wait.kind) != step)
        return false;
    switch (step) {
    case Step::FixedStep:
        return m_fixedSteps > run.waitStep;
    case Step::EndOfFrame:
        return m_endSteps > run.waitStep;
    case Step::Frame:
        break;
    }
    // Never inside the call that started the wait: only at a later routine step.
    if (m_frameSteps <= run.waitStep)
        return false;
    switch (run.wait.kind) {
    case Kind::Seconds:
        // With waitUntil at 2.5, a clock reading 2.49999995 is already due, which saves waiting
        // one more frame over a rounding error.
        return m_time.time() + dueMargin >= run.waitUntil;
    case Kind::RealSeconds:
        return m_time.realtimeSinceStartup() + dueMargin >= run.waitUntil;
    case Kind::NextFrame:
        return m_frame > run.waitFrame;
    case Kind::Until:
        // An empty predicate ends the wait at the next frame step; calling it would throw.
        return !run.wait.predicate || run.wait.predicate();
    case Kind::While:
        return !run.wait.predicate || !run.wait.predicate();
    case Kind::Operation:
        return run.wait.operation.isDone();
    case Kind::Custom:
        return !run.wait.custom || !run.wait.custom->keepWaiting();
    default:
        return false;
    }
}

void RoutineScheduler::runStep(Step step)
{
    // The counter goes up before any test, so waits recorded before this pass see a larger value
    // than they stored.
    switch (step) {
    case Step::FixedStep:
        ++m_fixedSteps;
        break;
    case Step::Frame:
        ++m_frameSteps;
        break;
    case Step::EndOfFrame:
        ++m_endSteps;
        break;
    }
    // Routines started during the pass are past their first step already; they wait for the next.
    std::size_t count = m_runs.size();
    // Goes by index because a resumed routine may append to m_runs, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i) {
        auto& run = *m_runs[i];
        // A predicate or custom wait may throw: that ends the routine like a failing step.
        bool over = false;
        try {
            over = isOver(run, step);
        } catch (std::exception const& error) {
            Log::error(
                "Routine of " + describeHost(run.host) + " failed while testing its wait: " + error.what());
            finish(run);
        } catch (...) {
            Log::error("Routine of " + describeHost(run.host) + " failed while testing its wait.");
            finish(run);
        }
        if (over)
            resume(run);
    }
    sweep();
}

void RoutineScheduler::runDelayedCalls()
{
    ++m_delayedSteps;
    std::vector<DelayedCall> due;
    std::erase_if(m_delayed, [&](DelayedCall& call) {
        if (call.step >= m_delayedSteps || m_time.time() + dueMargin < call.due)
            return false;
        due.push_back(std::move(call));
        return true;
    });
    // Late calls run in the order they were due, not the order they were requested; equal times
    // keep their list order.
    std::stable_sort(due.begin(), due.end(), [](auto const& a, auto const& b) { return a.due < b.due; });
    // The due calls were moved out first, so a method that calls invoke() adds to m_delayed
    // without disturbing this loop, and its new call waits for a later pass even with zero delay.
    for (auto& call : due) {
        // Resolves to null when the host is gone, which drops the call.
        auto* host = dynamic_cast<Component*>(ObjectTable::resolve(call.host));
        if (host)
            host->runInvokable(call.method);
    }
}

void RoutineScheduler::resume(detail::RoutineRun& run)
{
    // While this is set, finish() leaves the frame alone, so a routine can stop itself or its
    // host's routines from inside its own step.
    run.running = true;
    // Cleared before resuming, not after, because the step fills it again at its next co_await.
    run.wait = {};
    {
        // A step is user code like any callback: a scene load it asks for between frames (a first
        // step inside startRoutine) must wait, or it would destroy the host under the running step.
        CallbackGuard::Depth entered;
        run.leaf.resume();
    }
    run.running = false;
    // Either the root ran to its end or the routine was stopped during this step; in both cases
    // the frame can go now.
    if (run.finished || run.ended) {
        if (run.root) {
            // Looking at the root is enough: a nested routine's exception is rethrown into its
            // outer one, and reaches the root unless caught on the way.
            auto exception = run.root.promise().exception;
            if (exception && !run.stopped) {
                try {
                    std::rethrow_exception(exception);
                } catch (std::exception const& error) {
                    Log::error("Routine of " + describeHost(run.host) + " failed: " + error.what());
                } catch (...) {
                    Log::error("Routine of " + describeHost(run.host) + " failed.");
                }
            }
        }
        finish(run);
    }
}

// May run twice for one routine: stopped from inside its own step, it is first only marked, then
// resume() calls again to destroy the frame. The ended flag keeps the host's count from dropping
// twice.
void RoutineScheduler::finish(detail::RoutineRun& run)
{
    if (!run.finished)
        run.stopped = true;
    if (!run.ended) {
        run.ended = true;
        if (run.host && run.host->m_routineCount > 0)
            --run.host->m_routineCount;
    }
    // A frame that is executing right now is destroyed once its step returns.
    if (run.root && !run.running) {
        run.root.destroy();
        run.root = {};
    }
    m_needsSweep = true;
}

void RoutineScheduler::sweep()
{
    if (!m_needsSweep)
        return;
    m_needsSweep = false;
    // Only records whose frame is already destroyed are erased, so no coroutine loses the run its
    // promise points to.
    std::erase_if(m_runs, [](auto const& run) { return run->ended && !run->root && !run->running; });
}

} // namespace platform
