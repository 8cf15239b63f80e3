// tests/Umbo/Core/Scripts/DelegateTest.cpp
#include "Umbo/Core/Scripts/Delegate.h"

#include "Umbo/Core/Scripts/Scheduler.h"
#include "Umbo/Core/Scripts/WhileLoop.h"
#include "platform/core/Errors.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

class Host final : public platform::Component {
public:
    // The routine keeps the raw pointer across frames, so the vector must outlive it. Each
    // progress value is appended as it is reported.
    platform::Routine loop(float duration, std::vector<float>* seen)
    {
        co_await Umbo::YieldInstruction::WhileLoop(duration, [seen](float t) { seen->push_back(t); });
        finished = true;
    }
    // Set only after the awaited loop ends, which tells a finished routine from one that is still
    // waiting.
    bool finished { false };
};

enum class Kind { Real, Scaled };

// One row describes a one-second wait: the clock it uses, the time scale, how far time is stepped
// first, and whether the callback has run by then.
struct WaitCase {
    char const* name;
    Kind kind;
    float timeScale;
    double stepSeconds;
    bool called;
    // After two more seconds: once, never twice.
    bool calledLater;
};

// The steps of 1.05 and 0.95 lie 0.05 seconds either side of the wait. That is more than one frame
// at 60 a second, so frame rounding cannot change the outcome.
constexpr WaitCase waitCases[] = {
    { "real wait calls back on time", Kind::Real, 1, 1.05, true, true },
    { "real wait is not early", Kind::Real, 1, 0.95, false, true },
    { "real wait goes on at scale 0", Kind::Real, 0, 1.05, true, true },
    { "scaled wait calls back on time", Kind::Scaled, 1, 1.05, true, true },
    { "scaled wait is not early", Kind::Scaled, 1, 0.95, false, true },
    { "scaled wait stands still at scale 0", Kind::Scaled, 0, 5, false, false },
};

} // namespace

TEST(Delegate, ScheduleFollowsItsClock)
{
    for (auto const& c : waitCases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        auto& host = harness.spawn<Host>();
        harness.time().setTimeScale(c.timeScale);
        int calls = 0;
        if (c.kind == Kind::Real)
            Umbo::Delegate::Schedule(host, 1, [&] { ++calls; });
        else
            Umbo::Delegate::ScheduleScaled(host, 1, [&] { ++calls; });
        harness.stepSeconds(c.stepSeconds);
        EXPECT_EQ(calls, c.called ? 1 : 0);
        // Brings the early cases past their second, and would expose a repeated call in those that
        // have already fired.
        harness.stepSeconds(2);
        EXPECT_EQ(calls, c.calledLater ? 1 : 0);
    }
}

TEST(Delegate, ZeroWaitCallsBackAfterTheCallAndWithoutCallbackDoesNothing)
{
    support::EngineHarness harness;
    auto& host = harness.spawn<Host>();
    int calls = 0;
    Umbo::Delegate::Schedule(host, 0, [&] { ++calls; });
    Umbo::Delegate::Schedule(host, 0, nullptr);
    // Even a zero wait leaves the callback for a later frame, so callers can rely on it not
    // running inside Schedule.
    EXPECT_EQ(calls, 0);
    harness.stepFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST(Delegate, CallsEndUnrunWithTheirHost)
{
    struct Case {
        char const* name;
        // How this case stops the host. The lambdas capture nothing, so they convert to a plain
        // function pointer.
        void (*end)(Host&);
        int calls;
    };
    Case const cases[] = {
        { "deactivated object", [](Host& h) { h.gameObject().setActive(false); }, 0 },
        { "destroyed object", [](Host& h) { platform::Component::destroy(h.gameObject()); }, 0 },
        { "disabled component only", [](Host& h) { h.setEnabled(false); }, 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        auto& host = harness.spawn<Host>();
        int calls = 0;
        Umbo::Delegate::Schedule(host, 0.5f, [&] { ++calls; });
        c.end(host);
        // One second is well past the half-second wait, so a count of 0 means cancelled and not
        // merely late. Disabling only the component does not cancel the call, so that case expects
        // 1.
        harness.stepSeconds(1);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(Delegate, QueueScheduleWaitsForThePredicateThenScaledTime)
{
    support::EngineHarness harness;
    auto& host = harness.spawn<Host>();
    std::vector<char const*> order;
    bool holding = true;
    int asked = 0;
    Umbo::Delegate::QueueSchedule(
        host, 0.5f, [&] { order.push_back("callback"); }, [&] { order.push_back("queue"); },
        [&] {
            ++asked;
            return holding;
        });
    // The predicate is asked once inside the call itself and then once per frame, which makes 1 +
    // 3 = 4 after the three frames below.
    EXPECT_EQ(asked, 1);
    harness.stepFrames(3);
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(order.empty());

    holding = false;
    harness.stepFrames(1);
    // The queue callback runs in the frame where the predicate first gives false. Only then does
    // the half-second wait begin.
    ASSERT_EQ(order.size(), 1u);
    harness.time().setTimeScale(0);
    // Two seconds at scale 0 add nothing to the scaled wait, so the callback is still due once
    // time runs again.
    harness.stepSeconds(2);
    EXPECT_EQ(order.size(), 1u);
    harness.time().setTimeScale(1);
    harness.stepSeconds(0.6);
    EXPECT_EQ(order, (std::vector<char const*> { "queue", "callback" }));
}

TEST(Delegate, QueueScheduleFalseAtOnceQueuesInsideTheCallAndNeedsAPredicate)
{
    support::EngineHarness harness;
    auto& host = harness.spawn<Host>();
    int queued = 0;
    Umbo::Delegate::QueueSchedule(
        host, 0, nullptr, [&] { ++queued; }, [] { return false; });
    EXPECT_EQ(queued, 1);
    // Lets the zero wait run out with a null callback, which must be tolerated. Only the predicate
    // is required.
    harness.stepFrames(2);
    EXPECT_THROW(
        Umbo::Delegate::QueueSchedule(host, 0, nullptr, nullptr, nullptr), platform::NullReferenceError);
}

TEST(Scheduler, ActsAfterRealTimeFromEachEnable)
{
    for (auto event : { Umbo::Scheduler::Event::Deactive, Umbo::Scheduler::Event::Destroy }) {
        SCOPED_TRACE(static_cast<int>(event));
        support::EngineHarness harness;
        auto object = platform::GameObject::create("Timed");
        // The component must not be enabled before its settings are in place, since enabling is
        // what starts the wait.
        object->setActive(false);
        auto& scheduler = object->addComponent<Umbo::Scheduler>();
        scheduler.scheduler = { 1, event };
        // With scaled time stopped, the event can come due only if the wait follows real time.
        harness.time().setTimeScale(0);
        object->setActive(true);
        harness.stepSeconds(0.5);
        // Deactivating cancels the pending event; the next enable waits the whole time again.
        object->setActive(false);
        object->setActive(true);
        // Had the first wait survived, 0.5 + 0.8 = 1.3 seconds would have passed its limit. The
        // restarted one has only 0.8, and reaches 1.1 with the step of 0.3 below.
        harness.stepSeconds(0.8);
        EXPECT_TRUE(object->activeSelf());
        harness.stepSeconds(0.3);
        // A destroyed object can only be asked whether it is alive; its active flag is read just
        // in the other case.
        if (event == Umbo::Scheduler::Event::Destroy)
            EXPECT_FALSE(object.alive());
        else
            EXPECT_FALSE(object->activeSelf());
    }
}

TEST(Scheduler, ZeroTimeActsAtTheNextRoutineStep)
{
    support::EngineHarness harness;
    // The settings are left at their defaults, which act as a zero wait followed by deactivation.
    auto& scheduler = harness.spawn<Umbo::Scheduler>();
    auto object = platform::Ref<platform::GameObject>(scheduler.gameObject());
    EXPECT_TRUE(object->activeSelf());
    harness.stepFrames(1);
    EXPECT_FALSE(object->activeSelf());
}

TEST(WhileLoop, ReportsRisingProgressBelowOne)
{
    support::EngineHarness harness; // 60 frames a second.
    auto& host = harness.spawn<Host>();
    std::vector<float> seen;
    host.startRoutine(host.loop(0.05f, &seen));
    // Starting the routine reports nothing; the first value arrives with the first frame.
    EXPECT_TRUE(seen.empty());
    harness.stepFrames(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], 0);
    // One frame is 1/60 of a second, a third of the 0.05 duration. The reports are therefore 0,
    // 1/3 and 2/3, and the loop ends without reporting 1, which is why three values remain after
    // five more frames.
    EXPECT_NEAR(seen[1], 1.0f / 3, 1e-4);
    harness.stepFrames(5);
    EXPECT_TRUE(host.finished);
    EXPECT_EQ(seen.size(), 3u);
    for (float t : seen)
        EXPECT_LT(t, 1);
}

TEST(WhileLoop, StandsStillAtScaleZeroAndTakesZeroDurationAsAThousandth)
{
    {
        support::EngineHarness harness;
        auto& host = harness.spawn<Host>();
        harness.time().setTimeScale(0);
        std::vector<float> seen;
        host.startRoutine(host.loop(1, &seen));
        harness.stepFrames(4);
        // Every frame still reports while time stands still, but progress stays at 0 and the loop
        // cannot end.
        EXPECT_EQ(seen, (std::vector<float> { 0, 0, 0, 0 }));
        EXPECT_FALSE(host.finished);
    }
    {
        support::EngineHarness harness;
        auto& host = harness.spawn<Host>();
        std::vector<float> seen;
        // A negative duration is treated like zero. The first frame reports 0, and the next 1/60
        // of a second already exceeds 0.001, so the loop ends there.
        host.startRoutine(host.loop(-2, &seen));
        harness.stepFrames(2);
        EXPECT_EQ(seen, (std::vector<float> { 0 }));
        EXPECT_TRUE(host.finished);
    }
}

TEST(Delegate, FailingCallbackEndsOnlyItsOwnRoutineAndIsLogged)
{
    support::EngineHarness harness;
    auto& host = harness.spawn<Host>();
    int calls = 0;
    Umbo::Delegate::Schedule(host, 0, [] { throw std::runtime_error("callback broke"); });
    Umbo::Delegate::Schedule(host, 0, [&] { ++calls; });
    harness.stepFrames(2);
    // Both routines share one host, so this shows that the exception in the first neither stops
    // the second nor escapes from stepping the frames.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "callback broke"));
}
