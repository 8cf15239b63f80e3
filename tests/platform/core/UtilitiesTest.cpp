// Random, GUID and clock: the small checks their callers rely on.
#include "platform/core/Clock.h"
#include "platform/core/Guid.h"
#include "platform/core/Random.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

// The upper bound is exclusive, so range(0, 4) gives 0 to 3. When both bounds are equal, the
// result is the lower bound, as in range(5, 5) giving 5, and not an error.
TEST(Random, SeededRangesAreRepeatableHalfOpenAndZeroWhenEmpty)
{
    support::EngineHarness harness;
    platform::Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i)
        first.push_back(platform::Random::range(0, 4));
    platform::Random::seed(42);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(platform::Random::range(0, 4), first[static_cast<std::size_t>(i)]);
    // With 200 draws over four values, a missing value is practically impossible for an even
    // generator, so the set checks both that 3 is reached and that 4 is not.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int> { 0, 1, 2, 3 }));
    EXPECT_EQ(platform::Random::range(0, 0), 0);
    EXPECT_EQ(platform::Random::range(5, 5), 5);
    EXPECT_EQ(platform::Random::range(3, 4), 3);
}

TEST(Guid, CanonicalLowerCaseTextAndZeroDefault)
{
    EXPECT_EQ(platform::Guid {}.toString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(platform::Guid {}.isEmpty());
    auto a = platform::Guid::newGuid();
    auto b = platform::Guid::newGuid();
    EXPECT_NE(a, b);
    // The fixed 4 is the version digit of a random GUID, and the digit after the next hyphen is
    // limited to 8, 9, a or b by the variant bits.
    EXPECT_TRUE(std::regex_match(
        a.toString(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    auto parsed = platform::Guid::parse("0123ABCD-0000-4000-8000-00000000FFFF");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().toString(), "0123abcd-0000-4000-8000-00000000ffff");
    // Without hyphens the text is refused, even though all 32 digits are there. The next line has
    // the right shape but ends in g, which is no hexadecimal digit.
    EXPECT_FALSE(platform::Guid::parse("0123abcd00004000800000000000ffff").ok());
    EXPECT_FALSE(platform::Guid::parse("0123abcd-0000-4000-8000-00000000fffg").ok());
}

TEST(Clock, LocalTimeAsUtcAndOffsetHoursTruncatedTowardZero)
{
    struct Case {
        char const* name;
        int offsetMinutes;
        int hours;
    };
    // The negative rows separate truncation from rounding down: -210 / 60 must give -3, not -4,
    // and -30 / 60 must give 0, not -1.
    constexpr Case cases[] = { { "+5:30", 330, 5 }, { "-3:30", -210, -3 }, { "UTC", 0, 0 },
        { "-0:30", -30, 0 }, { "+9", 540, 9 } };
    // 2026-12-26 06:38:38.250 UTC.
    constexpr std::int64_t utc = 1798267118250;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Clock::setFixed(platform::Clock::Fixed { utc, c.offsetMinutes });
        EXPECT_EQ(platform::Clock::utcOffsetHours(), c.hours);
        EXPECT_EQ(platform::Clock::localMillisecondsAsUtc(), utc + std::int64_t(c.offsetMinutes) * 60000);
    }
    // 330 minutes are 5:30 hours, so 06:38:38.250 UTC becomes 12:08:38.250 local time. The text
    // form puts the month first and leaves out the milliseconds.
    platform::Clock::setFixed(platform::Clock::Fixed { utc, 330 });
    auto local = platform::Clock::localNow();
    EXPECT_EQ(local.hour, 12);
    EXPECT_EQ(local.minute, 8);
    EXPECT_EQ(local.millisecond, 250);
    EXPECT_EQ(platform::Clock::nowText(), "12/26/2026 12:08:38");
    // The fixed time is kept by the class and not by this test, so it has to be taken off again or
    // later tests in the same process would run with a stopped clock.
    platform::Clock::setFixed(std::nullopt);
}
