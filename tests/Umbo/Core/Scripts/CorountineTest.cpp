// tests/Umbo/Core/Scripts/CorountineTest.cpp
#include "Umbo/Core/Scripts/Corountine.h"

#include "platform/core/Waits.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

class Host final : public platform::Component {
public:
    int steps { 0 };

    // Counts once before and once after the wait, so the value of steps tells how far the routine
    // has run.
    platform::Routine count()
    {
        ++steps;
        co_await platform::NextFrame {};
        ++steps;
    }
};

} // namespace

TEST(Corountine, InvokeRunsOnTheComponentsRunner)
{
    support::EngineHarness harness;
    auto& host = harness.spawn<Host>();
    Umbo::Corountine::Invoke(host.count(), &host);
    // Invoke runs the routine up to its first wait before returning, so one step is counted
    // without any frame.
    EXPECT_EQ(host.steps, 1);
    harness.stepFrames(1);
    EXPECT_EQ(host.steps, 2);
    EXPECT_THROW(Umbo::Corountine::Invoke(host.count(), nullptr), platform::NullReferenceError);
}
