// tests/Umbo/Core/Scripts/IntTest.cpp
#include "Umbo/Core/Scripts/Int.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct RoundCase {
    float value;
    int expected;
};

constexpr RoundCase roundCases[] = {
    { 2.5f, 2 },
    { 3.5f, 4 },
    { -2.5f, -2 },
    { -3.5f, -4 },
    { 2.6f, 3 },
    { -2.6f, -3 },
    { 0.49999997f, 0 },
    { -0.49999997f, 0 },
    { 0.5f, 0 },
    { 1.5f, 2 },
    { 7.0f, 7 },
};

} // namespace

TEST(Int, RoundsHalvesToEven)
{
    for (auto const& c : roundCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Umbo::Int::round(c.value), c.expected);
    }
}

TEST(Int, RoundSaturatesOutsideTheIntRange)
{
    // C++ leaves the cast of an out-of-range float or NaN to int undefined, so round has to settle
    // these values before it casts.
    EXPECT_EQ(Umbo::Int::round(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(Umbo::Int::round(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Umbo::Int::round(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Int, LogarithmsRoundThroughSinglePrecision)
{
    EXPECT_EQ(Umbo::Int::log(1000, 10), 3);
    EXPECT_EQ(Umbo::Int::log(8, 2), 3);
    EXPECT_EQ(Umbo::Int::log2(10), 3);
    EXPECT_EQ(Umbo::Int::log2(1024), 10);
}

TEST(Int, FloorStepsAndClamps)
{
    struct Case {
        int value, target, expected;
    };
    // An exact multiple comes back unchanged (10 by 5), -7 mirrors 7, and a zero target returns
    // the value without dividing by it.
    constexpr Case cases[] = { { 7, 5, 3 }, { 10, 5, 10 }, { -7, 5, -3 }, { 7, 0, 7 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " by " << c.target);
        EXPECT_EQ(Umbo::Int::floor(c.value, c.target), c.expected);
    }
    EXPECT_EQ(Umbo::Int::floor(-2.5f), -3);
    // With the bounds reversed the lower one decides: 5 is below 10, so the result is 10.
    EXPECT_EQ(Umbo::Int::clamp(5, 10, 0), 10);
    EXPECT_EQ(Umbo::Int::clamp(-1, 0, 3), 0);
    EXPECT_EQ(Umbo::Int::clamp(9, 0, 3), 3);
    // The smallest int has no positive counterpart, so it comes back unchanged and still negative.
    EXPECT_EQ(Umbo::Int::abs(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
    EXPECT_EQ(Umbo::Int::abs(-4), 4);
    EXPECT_EQ(Umbo::Int::toInt(255), 255);
}
