// tests/Umbo/Core/Scripts/DateTimeTest.cpp
#include "Umbo/Core/Scripts/DateTime.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct DurationCase {
    double seconds;
    Umbo::DateTime expected;
};

// Fields run from year down to second, with a year of 365 days and a month of 30. So 90,061 is
// 86,400 + 3,600 + 60 + 1. For -10 the year rounds down to -1, leaving 31,535,990 seconds: 12
// months take 360 days, and 4 days 23:59:50 remain.
const DurationCase durationCases[] = {
    { 0, { 0, 0, 0, 0, 0, 0 } },
    { 90'061, { 0, 0, 1, 1, 1, 1 } },
    { -10, { -1, 12, 4, 23, 59, 50 } },
    // Above 2^24 seconds the remainder holds only even numbers.
    { 31'103'999, { 0, 12, 0, 0, 0, 0 } },
    { 31'536'000 + 61, { 1, 0, 0, 0, 1, 1 } },
};

// Fixes the local clock at a UTC instant with no offset for the test's lifetime.
class FixedClock {
public:
    explicit FixedClock(std::int64_t utcMilliseconds)
    {
        platform::Clock::setFixed(platform::Clock::Fixed { utcMilliseconds, 0 });
    }
    // Releases the clock, which is global state, so that later tests do not inherit the fixed
    // instant.
    ~FixedClock() { platform::Clock::setFixed(std::nullopt); }
};

} // namespace

TEST(DateTime, SecondsMakeADuration)
{
    for (auto const& c : durationCases) {
        SCOPED_TRACE(c.seconds);
        Umbo::DateTime const made(c.seconds);
        EXPECT_EQ(made, c.expected) << made.text();
    }
}

TEST(DateTime, TotalsAndDifference)
{
    Umbo::DateTime const dayAndHour(0, 0, 1, 1, 0, 0);
    EXPECT_EQ(dayAndHour.TotalSeconds(), 90'000);
    EXPECT_EQ(dayAndHour.TotalDays(), 86'400);
    EXPECT_EQ(dayAndHour.TotalMinutes(), 1'500);
    EXPECT_EQ(dayAndHour.TotalHour(), 25);
    // Two days are 172,800 seconds; taking away 90,000 leaves 82,800, which is 23 hours.
    EXPECT_EQ(Umbo::DateTime(0, 0, 2, 0, 0, 0) - dayAndHour, Umbo::DateTime(0, 0, 0, 23, 0, 0));
    // The sums wrap in 32 bits: 69 years of seconds pass 2^31.
    EXPECT_LT(Umbo::DateTime(69, 0, 0, 0, 0, 0).TotalSeconds(), 0);
}

TEST(DateTime, ComparesAllSixFields)
{
    Umbo::DateTime const a(2024, 3, 5, 7, 4, 9);
    EXPECT_TRUE(a == Umbo::DateTime(2024, 3, 5, 7, 4, 9));
    EXPECT_TRUE(a != Umbo::DateTime(2024, 3, 5, 7, 4, 8));
    EXPECT_EQ(a.text(), "5/3/2024/7:4:9");
    EXPECT_EQ(Umbo::DateTime().text(), "0/0/0/0:0:0");
}

TEST(DateTime, CountsDownToMidnight)
{
    // Exactly at midnight the result is a full 24 hours, held in the hour field and not carried
    // into a day. The date plays no part in the countdown.
    EXPECT_EQ(Umbo::DateTime(2024, 3, 5, 0, 0, 0).TimeUntilNextDay(), Umbo::DateTime(0, 0, 0, 24, 0, 0));
    EXPECT_EQ(Umbo::DateTime(2024, 3, 5, 23, 59, 59).TimeUntilNextDay(), Umbo::DateTime(0, 0, 0, 0, 0, 1));
    EXPECT_EQ(Umbo::DateTime(1, 1, 1, 12, 30, 15).TimeUntilNextDay(), Umbo::DateTime(0, 0, 0, 11, 29, 45));
}

TEST(DateTime, DayPassedTestsEachFieldOnItsOwn)
{
    // The day test compares against the current local time, so the clock must stay fixed for every
    // expectation below.
    FixedClock const clock(1'709'622'249'000); // 2024-03-05 07:04:09 UTC
    Umbo::DateTime const now(platform::Clock::localNow());
    EXPECT_EQ(now, Umbo::DateTime(2024, 3, 5, 7, 4, 9));
    EXPECT_FALSE(now.IsTheDayPassed());
    EXPECT_TRUE(Umbo::DateTime(2030, 12, 4, 0, 0, 0).IsTheDayPassed()); // An earlier day of the month.
    EXPECT_TRUE(Umbo::DateTime(2024, 2, 9, 0, 0, 0).IsTheDayPassed());
    EXPECT_TRUE(Umbo::DateTime(2023, 3, 5, 0, 0, 0).IsTheDayPassed());
    // Only the month differs here and it lies ahead, so no field is behind the present one.
    EXPECT_FALSE(Umbo::DateTime(2024, 4, 5, 0, 0, 0).IsTheDayPassed());
}
