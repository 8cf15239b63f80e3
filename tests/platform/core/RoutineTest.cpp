// Routines: waits on each clock, the first step inside the start call, stopping, and ending with the host.
#include "platform/core/ComponentOf.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::GameObject;
using platform::Routine;

// Picks which awaitable WaitProbe::waitOnce uses: Scaled waits on platform::Seconds, which follows
// the time scale, and Real on platform::RealSeconds, which does not.
enum class Clock { Scaled, Real };

// The host for most tests here. Its routines leave their progress in the public fields, so a test
// can read how far a routine got between two harness steps. Routines started on the same probe
// share these fields.
class WaitProbe final : public platform::ComponentOf<WaitProbe> {
public:
    bool finished { false };
    int steps { 0 };
    std::vector<std::string> marks;

    // steps becomes 1 before the wait and 2 after it, so a value of 1 right after startRoutine
    // proves that the body ran up to its first co_await inside that call.
    Routine waitOnce(Clock clock, double seconds)
    {
        ++steps;
        if (clock == Clock::Real)
            co_await platform::RealSeconds { seconds };
        else
            co_await platform::Seconds { seconds };
        ++steps;
        finished = true;
    }

    // The count goes up before each wait, so the start call already counts one. With frames = 3,
    // steps is 1 after the start and 3 after two frames; the third frame only leaves the loop and
    // sets finished.
    Routine countFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            ++steps;
            co_await platform::NextFrame {};
        }
        finished = true;
    }

    // The wait comes first so that the exception leaves a step resumed by a frame, and not the
    // start call itself.
    Routine fail()
    {
        co_await platform::NextFrame {};
        throw std::runtime_error("step went wrong");
    }

    // Awaits another routine directly, without startRoutine. The inner one begins at once, and its
    // last step leads straight back here in the same frame, without a further wait.
    Routine outer()
    {
        marks.push_back("outer-start");
        co_await inner();
        marks.push_back("outer-end");
        finished = true;
    }

    Routine inner()
    {
        marks.push_back("inner-start");
        co_await platform::NextFrame {};
        marks.push_back("inner-end");
    }

    // The second wait begins while the end-of-frame waits are being served. The frame number in
    // each mark shows whether it was wrongly resumed in that same pass.
    Routine endOfFrameTwice()
    {
        co_await platform::EndOfFrame {};
        marks.push_back("end@" + std::to_string(platform::Time::frameCount()));
        co_await platform::EndOfFrame {};
        marks.push_back("end@" + std::to_string(platform::Time::frameCount()));
    }

    // Here the wait comes before the count, unlike in countFrames, so steps equals the number of
    // fixed steps that have gone by and is still 0 after the start call.
    Routine fixedSteps(int count)
    {
        for (int i = 0; i < count; ++i) {
            co_await platform::FixedStep {};
            ++steps;
        }
    }

    // The lambda copies the pointer, not the flag, so it sees later changes by the test. The
    // pointed-to bool must live for as long as the routine may still ask.
    Routine untilFlag(bool const* flag)
    {
        co_await platform::Until { [flag] { return *flag; } };
        finished = true;
    }

    // The operation is taken by value, so the coroutine keeps its own copy across the suspension.
    // Completing the caller's copy must still end the wait, which means that copies have to share
    // their state.
    Routine awaitOperation(platform::AsyncOperation operation)
    {
        co_await operation;
        finished = true;
    }

    void mark() { marks.push_back("invoked@" + std::to_string(platform::Time::frameCount())); }

protected:
    // invoke() finds methods by text, so the name has to be registered before a delayed call can
    // reach mark(). A name that is not registered, such as "Missing" below, ends in an error in
    // the log.
    void onWake() override { registerInvokable("Mark", &WaitProbe::mark); }
};

// The wait ends at the asking that brings the counter to zero. With 3 askings the answers are true
// (2 left), true (1 left) and false (0 left). A start value of 0 or less ends it at the first
// asking.
class CountdownWait final : public platform::CustomWait {
public:
    explicit CountdownWait(int askings)
        : m_left(askings)
    {
    }
    bool keepWaiting() override { return --m_left > 0; }

private:
    int m_left;
};

// One row of the wait table: waitSeconds is what the routine awaits, stepSeconds is how far the
// harness then moves on, and finished is the state expected after that.
struct WaitCase {
    char const* name;
    float timeScale;
    Clock clock;
    double waitSeconds;
    double stepSeconds;
    bool finished;
};

// The steps of 0.95 and 1.05 lie on either side of the 1 second wait, which leaves room for the
// wait to end on a frame boundary and not at the exact second. The last two rows pin the zero
// wait: it still suspends once, and then ends at the first frame that runs.
constexpr WaitCase waitCases[] = {
    { "scaled wait ends after its time", 1, Clock::Scaled, 1, 1.05, true },
    { "scaled wait is not over early", 1, Clock::Scaled, 1, 0.95, false },
    { "scaled wait stands still at scale 0", 0, Clock::Scaled, 1, 5.0, false },
    { "real wait goes on at scale 0", 0, Clock::Real, 1, 1.05, true },
    { "real wait is not over early", 0, Clock::Real, 1, 0.95, false },
    { "zero wait is not over inside the start call", 1, Clock::Scaled, 0, 0.0, false },
    { "zero wait is over at the next frame", 1, Clock::Scaled, 0, 0.01, true },
};

} // namespace

TEST(RoutineWait, FollowsTimeScaleAndStepOrder)
{
    for (auto const& c : waitCases) {
        SCOPED_TRACE(c.name);
        // A new harness and probe for each row keep the time scale, steps and finished of one row
        // out of the next.
        support::EngineHarness harness;
        auto& probe = harness.spawn<WaitProbe>();
        harness.time().setTimeScale(c.timeScale);
        probe.startRoutine(probe.waitOnce(c.clock, c.waitSeconds));
        EXPECT_EQ(probe.steps, 1) << "the first step runs inside the start call";
        harness.stepSeconds(c.stepSeconds);
        EXPECT_EQ(probe.finished, c.finished);
    }
}

// None of these waits may resume before a frame runs. The flag and the operation are changed
// between steps, and the routine notices only when the next frame is stepped.
TEST(RoutineWait, FrameUntilCustomAndOperationWaitsResumeAtLaterFrames)
{
    support::EngineHarness harness;
    auto& frames = harness.spawn<WaitProbe>();
    frames.startRoutine(frames.countFrames(3));
    harness.stepFrames(2);
    EXPECT_FALSE(frames.finished);
    harness.stepFrames(1);
    EXPECT_TRUE(frames.finished);

    bool flag = false;
    auto& until = harness.spawn<WaitProbe>();
    until.startRoutine(until.untilFlag(&flag));
    harness.stepFrames(3);
    EXPECT_FALSE(until.finished);
    flag = true;
    harness.stepFrames(1);
    EXPECT_TRUE(until.finished);

    platform::AsyncOperation operation;
    auto& waiting = harness.spawn<WaitProbe>();
    waiting.startRoutine(waiting.awaitOperation(operation));
    harness.stepFrames(2);
    EXPECT_FALSE(waiting.finished);
    operation.complete();
    harness.stepFrames(1);
    EXPECT_TRUE(waiting.finished);
}

namespace {

class CustomWaiter final : public platform::ComponentOf<CustomWaiter> {
public:
    // Stays at -1 until the wait is over, so a routine that never resumed cannot be mistaken for
    // one that resumed at a real frame number.
    int resumedAtFrame { -1 };
    Routine run()
    {
        co_await CountdownWait { 3 };
        resumedAtFrame = static_cast<int>(platform::Time::frameCount());
    }
};

} // namespace

// Three askings, one in each frame from frame 1 on, end the wait at frame 3. An additional asking
// inside the start call would give 2. Five frames are stepped so that a late resume shows its
// frame number.
TEST(RoutineWait, CustomWaitIsAskedOncePerFrame)
{
    support::EngineHarness harness;
    auto& probe = harness.spawn<CustomWaiter>();
    probe.startRoutine(probe.run());
    harness.stepFrames(5);
    EXPECT_EQ(probe.resumedAtFrame, 3);
}

TEST(RoutineWait, EndOfFrameAwaitedDuringEndOfFrameResumesAtTheNextFrameEnd)
{
    support::EngineHarness harness;
    auto& probe = harness.spawn<WaitProbe>();
    probe.startRoutine(probe.endOfFrameTwice());
    harness.stepFrames(3);
    EXPECT_EQ(probe.marks, (std::vector<std::string> { "end@1", "end@2" }));
}

// 1.0 s divided by 0.02 s gives 50 steps. The routine asks for 1000, far more than both seconds
// could supply, so a count that stays at 50 comes from the stopped clock and not from a routine
// that has ended.
TEST(RoutineWait, FixedStepWaitsFollowTheFixedClock)
{
    support::EngineHarness harness;
    auto& probe = harness.spawn<WaitProbe>();
    probe.startRoutine(probe.fixedSteps(1000));
    harness.stepSeconds(1.0);
    EXPECT_EQ(probe.steps, 50) << "one fixed step each 0.02 s";
    harness.time().setTimeScale(0);
    harness.stepSeconds(1.0);
    EXPECT_EQ(probe.steps, 50) << "no fixed steps at time scale 0";
}

// The marks after the start call show that both bodies run up to the inner wait at once. One frame
// then finishes both, in the order inner, outer.
TEST(Routine, NestedRoutineRunsToItsEndInsideTheOuterOne)
{
    support::EngineHarness harness;
    auto& probe = harness.spawn<WaitProbe>();
    probe.startRoutine(probe.outer());
    EXPECT_EQ(probe.marks, (std::vector<std::string> { "outer-start", "inner-start" }));
    harness.stepFrames(1);
    EXPECT_EQ(
        probe.marks, (std::vector<std::string> { "outer-start", "inner-start", "inner-end", "outer-end" }));
    EXPECT_TRUE(probe.finished);
}

// The exception must not escape from stepFrames: the routine is removed, its handle reports not
// running, and the exception's text goes to the error log.
TEST(Routine, FailingStepEndsTheRoutineAndIsLogged)
{
    support::EngineHarness harness;
    auto& probe = harness.spawn<WaitProbe>();
    auto handle = probe.startRoutine(probe.fail());
    harness.stepFrames(2);
    EXPECT_FALSE(harness.engine().routines().isRunning(handle));
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "step went wrong"));
}

TEST(Routine, StopByHandleAndStopAll)
{
    support::EngineHarness harness;
    auto& probe = harness.spawn<WaitProbe>();
    auto first = probe.startRoutine(probe.countFrames(10));
    auto second = probe.startRoutine(probe.countFrames(10));
    harness.stepFrames(1);
    probe.stopRoutine(first);
    EXPECT_FALSE(harness.engine().routines().isRunning(first));
    EXPECT_TRUE(harness.engine().routines().isRunning(second));
    probe.stopRoutine(first); // Already stopped: nothing happens.
    probe.stopRoutine({}); // Never started: nothing happens.
    probe.stopAllRoutines();
    // Taken after both routines are stopped, so any further growth would mean that one of them
    // still runs.
    int steps = probe.steps;
    harness.stepFrames(3);
    EXPECT_EQ(probe.steps, steps);
    EXPECT_EQ(harness.engine().routines().count(), 0u);
}

// Disabling a component and deactivating its object are different for routines: the first leaves
// them running, the second drops them for good.
TEST(Routine, EndsWithItsHostsDeactivationButNotWithTheComponentsDisabling)
{
    support::EngineHarness harness;
    auto& probe = harness.spawn<WaitProbe>();
    probe.startRoutine(probe.countFrames(100));
    probe.setEnabled(false);
    harness.stepFrames(2);
    // One count from the start call and two from the frames make 3.
    EXPECT_EQ(probe.steps, 3) << "a disabled component's routine goes on";

    // Switching the object off and on again with no frame between shows that the routines go at
    // the deactivation itself and that reactivation does not bring them back.
    probe.gameObject().setActive(false);
    probe.gameObject().setActive(true);
    harness.stepFrames(2);
    EXPECT_EQ(probe.steps, 3) << "deactivating the object dropped it";

    auto& destroyed = harness.spawn<WaitProbe>();
    destroyed.startRoutine(destroyed.countFrames(100));
    destroyed.gameObject().destroy();
    harness.stepFrames(3);
    EXPECT_EQ(harness.engine().routines().count(), 0u);
}

// Calling countFrames only creates the routine; its body first runs when it is started. As the
// start is refused here, steps stays 0, the handle is unset and one error is logged.
TEST(Routine, NotStartedOnAnInactiveObject)
{
    support::EngineHarness harness;
    auto object = GameObject::create("sleeping");
    object->setActive(false);
    auto& probe = object->addComponent<WaitProbe>();
    auto handle = probe.startRoutine(probe.countFrames(1));
    EXPECT_FALSE(handle.isSet());
    EXPECT_EQ(probe.steps, 0);
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 1u);
}

TEST(DelayedCall, RunsTheNamedMethodAfterScaledSeconds)
{
    support::EngineHarness harness;
    auto& probe = harness.spawn<WaitProbe>();
    probe.invoke("Mark", 0.5f);
    probe.invoke("Missing", 0.1f);
    harness.stepSeconds(0.45);
    EXPECT_TRUE(probe.marks.empty());
    harness.stepSeconds(0.1);
    // The call falls due 0.5 s after invoke, in the second stretch, which ends at 0.55 s. Frame 30
    // at 0.5 s fits frames of 1/60 s.
    EXPECT_EQ(probe.marks, (std::vector<std::string> { "invoked@30" }));
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "\"Missing\""));

    harness.time().setTimeScale(0);
    probe.invoke("Mark", 0.1f);
    harness.stepSeconds(1);
    EXPECT_EQ(probe.marks.size(), 1u) << "scaled seconds stand still at scale 0";
}
