#include "platform/net/ReconnectBackoff.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

using namespace std::chrono_literals;
using platform::ReconnectBackoff;

namespace {

// Hands out the given draws in order, then repeats the last one.
ReconnectBackoff::RandomSource draws(std::deque<double> values)
{
    return [values]() mutable {
        double value = values.front();
        if (values.size() > 1)
            values.pop_front();
        return value;
    };
}

} // namespace

TEST(ReconnectBackoff, FollowsTheOfficialFormula)
{
    // delay * 2^attempt, deviation floor(r * 0.5 * ms), down when floor(r * 10) is even.
    struct Step {
        double r;
        long expectedMs;
    };
    Step const steps[] = {
        { 0.0, 1000 }, // no deviation
        { 0.25, 1750 }, // 2000 - 250
        { 0.35, 4700 }, // 4000 + 700
        { 0.8, 4800 }, // 8000 - 3200
        { 0.35, 5000 }, // 16000 + 2800, capped
    };
    std::deque<double> values;
    for (auto const& step : steps)
        values.push_back(step.r);
    ReconnectBackoff backoff(1000ms, 5000ms, 0.5, draws(values));
    for (auto const& step : steps) {
        SCOPED_TRACE("r = " + std::to_string(step.r));
        EXPECT_EQ(backoff.duration().count(), step.expectedMs);
    }
    EXPECT_EQ(backoff.attempts(), 5);

    backoff.reset();
    EXPECT_EQ(backoff.attempts(), 0);
    EXPECT_EQ(backoff.duration().count(), 1175); // 1000 + floor(0.35 * 500), from the minimum again
}

TEST(ReconnectBackoff, StaysAtTheCapThroughALongOutage)
{
    // An unclamped power overflows after about a thousand attempts and the delay falls to zero.
    std::mt19937 generator(20240101);
    ReconnectBackoff backoff(1000ms, 5000ms, 0.5,
        [&generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); });
    for (int attempt = 0; attempt < 5000; ++attempt) {
        auto delay = backoff.duration().count();
        double ms = 1000.0 * (1 << std::min(attempt, 20));
        if (attempt >= 4) {
            ASSERT_EQ(delay, 5000) << "attempt " << attempt;
        } else {
            ASSERT_GE(delay, static_cast<long>(ms * 0.5)) << "attempt " << attempt;
            ASSERT_LE(delay, std::min(5000L, static_cast<long>(ms * 1.5))) << "attempt " << attempt;
        }
    }
}

TEST(ReconnectBackoff, WithoutJitterDoublesUpToTheCap)
{
    ReconnectBackoff backoff(100ms, 400ms, 0.0, draws({ 0.9 }));
    long const expected[] = { 100, 200, 400, 400 };
    for (long ms : expected)
        EXPECT_EQ(backoff.duration().count(), ms);
}
