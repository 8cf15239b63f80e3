// tests/Umbo/File/Scripts/FaceTest.cpp
#include "Umbo/File/Scripts/Face.h"

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

// Spawning a Face seeds the generator with the millisecond part of the clock, so with the clock
// fixed at 123 ms a generator seeded with 123 repeats the same draw.
TEST(Face, SeedsTheRandomGeneratorWithTheMillisecond)
{
    support::EngineHarness harness;
    platform::Clock::setFixed(platform::Clock::Fixed { 1'700'000'000'123, 60 });
    harness.spawn<Face>();
    int const drawn = platform::Random::range(0, 1'000'000);
    platform::Random::seed(123);
    EXPECT_EQ(platform::Random::range(0, 1'000'000), drawn);
    // The fixed time would otherwise carry over into later tests.
    platform::Clock::setFixed(std::nullopt);
}
