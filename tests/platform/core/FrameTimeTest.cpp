// Frame clocks: deltas at each time scale, fixed steps, game time within a frame.
#include "platform/core/Application.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Time.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Steps harness engines at several frame rates and time scales and checks the clocks that
// components see against values worked out by hand. One probe counts fixed steps and keeps the
// latest deltas, which the table test reads after two seconds. Another component notes the game
// time at its wake, and a spawner creates two of those within a single frame to show that the
// clock stands still there. The last test changes the target rate on a running engine.
class TimeProbe final : public platform::ComponentOf<TimeProbe> {
public:
    int fixedSteps { 0 };
    std::vector<double> wakeTimes;
    float lastDelta { -1 };
    float lastSmooth { -1 };
    float lastUnscaled { -1 };

protected:
    void onFixedStep(float deltaSeconds) override
    {
        // The step length is the same at every time scale; slowing the game changes how many steps
        // run, not how long each one is.
        EXPECT_FLOAT_EQ(deltaSeconds, 0.02f);
        ++fixedSteps;
    }
    void onFrame(float deltaSeconds) override
    {
        lastDelta = deltaSeconds;
        lastSmooth = platform::Time::smoothDelta();
        lastUnscaled = platform::Time::unscaledDelta();
    }
};

class WakeClock final : public platform::ComponentOf<WakeClock> {
public:
    // Static because the instances are created inside Spawner, where the test has no reference to
    // them. It outlives the harness, so the test clears it first.
    static inline std::vector<double> times;

protected:
    void onWake() override { times.push_back(platform::Time::time()); }
};

class Spawner final : public platform::ComponentOf<Spawner> {
protected:
    void onFrame(float) override
    {
        // Acts in one frame only, so exactly two clocks are made. Both objects are active, so each
        // wakes inside its addComponent call, during the same frame.
        if (platform::Time::frameCount() != 3)
            return;
        platform::GameObject::create("one")->addComponent<WakeClock>();
        platform::GameObject::create("two")->addComponent<WakeClock>();
    }
};

struct ScaleCase {
    char const* name;
    int frameRate;
    float timeScale;
    float delta;
    float unscaled;
    int fixedStepsPerSecond;
};

// Half speed at 30 frames gives a delta of 1/30 × 0.5 = 1/60 while the unscaled one stays 1/30.
// Fixed steps are 0.02 s of game time, so a real second holds 50 at full speed, 25 at half speed
// and none while paused.
constexpr ScaleCase scaleCases[] = {
    { "60 frames, scale 1", 60, 1, 1.0f / 60, 1.0f / 60, 50 },
    { "30 frames, scale 1", 30, 1, 1.0f / 30, 1.0f / 30, 50 },
    { "60 frames, paused", 60, 0, 0, 1.0f / 60, 0 },
    { "30 frames, half speed", 30, 0.5f, 1.0f / 60, 1.0f / 30, 25 },
};

} // namespace

TEST(FrameTime, DeltasAndFixedStepsFollowTheScaleAndRate)
{
    for (auto const& c : scaleCases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness::Options options;
        options.targetFrameRate = c.frameRate;
        support::EngineHarness harness(options);
        auto& probe = harness.spawn<TimeProbe>();
        platform::Time::setTimeScale(c.timeScale);
        harness.stepSeconds(2.0);
        EXPECT_FLOAT_EQ(probe.lastDelta, c.delta);
        EXPECT_FLOAT_EQ(probe.lastSmooth, c.delta) << "smoothed delta is 0 while paused";
        EXPECT_FLOAT_EQ(probe.lastUnscaled, c.unscaled);
        // Two seconds at full speed make 100 steps; the tolerance of one allows for rounding at
        // the last step's boundary.
        EXPECT_NEAR(probe.fixedSteps, 2 * c.fixedStepsPerSecond, 1);
        EXPECT_NEAR(platform::Time::realtimeSinceStartup(), 2.0, 1e-6);
        EXPECT_NEAR(platform::Time::time(), 2.0 * c.timeScale, 1e-6);
    }
}

TEST(FrameTime, GameTimeIsTheSameAllThroughAFrame)
{
    support::EngineHarness harness;
    WakeClock::times.clear();
    harness.spawn<Spawner>();
    harness.stepFrames(4);
    ASSERT_EQ(WakeClock::times.size(), 2u);
    // Compared without a tolerance, since both wakes must read the very same value.
    EXPECT_EQ(WakeClock::times[0], WakeClock::times[1]);
    EXPECT_EQ(platform::Time::frameCount(), 4u);
}

TEST(FrameTime, TargetFrameRateChangesTheVirtualFrameLength)
{
    support::EngineHarness harness;
    platform::Application::setTargetFrameRate(30);
    harness.stepFrames(3);
    // Three frames of 1/30 s make 0.1 s.
    EXPECT_NEAR(platform::Time::realtimeSinceStartup(), 0.1, 1e-9);
    // A rate of 0 is not kept: the engine goes back to 60.
    platform::Application::setTargetFrameRate(0);
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
}
