// The one reader of the numbers people type: the text, the range and whole numbers.
#include "app/NumberRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

TEST(NumberRange, ReadsOnlyNumbersWithinTheRange)
{
    struct Case {
        char const* text;
        app::NumberRange range;
        std::optional<double> read;
    };
    app::NumberRange const seconds { 0, 86400 };
    // The third member asks for whole numbers, so 7 passes and 7.5 is refused though it lies
    // within 0 to 100.
    app::NumberRange const count { 0, 100, true };
    // Both ends belong to the range: 86400 is read, 86400.5 is not. An empty range still refuses
    // inf, nan and the overflowing 1e400, yet takes 1e300.
    Case const cases[] = {
        { "1.5", seconds, 1.5 },
        { "+3", seconds, 3 },
        { "1e3", seconds, 1000 },
        { "86400", seconds, 86400 },
        { "86400.5", seconds, std::nullopt },
        { "-1", seconds, std::nullopt },
        { "-0", seconds, 0 },
        { "", seconds, std::nullopt },
        { " 3", seconds, std::nullopt },
        { "3 ", seconds, std::nullopt },
        { "3s", seconds, std::nullopt },
        { "+-3", seconds, std::nullopt },
        { "0x10", seconds, std::nullopt },
        { "inf", {}, std::nullopt },
        { "nan", {}, std::nullopt },
        { "1e400", {}, std::nullopt },
        { "1e300", {}, 1e300 },
        { "7", count, 7 },
        { "7.5", count, std::nullopt },
        { "101", count, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        auto const read = c.range.read(c.text);
        // Compares optionals, so a refusal matches only an expected nullopt, never a 0.
        EXPECT_EQ(read, c.read);
        // Needs its own check because -0.0 == 0.0 holds, so the comparison above would pass either
        // way.
        EXPECT_FALSE(read && std::signbit(*read)) << "-0 reads as 0";
    }
    EXPECT_EQ(count.describe("frames"), "a whole number of frames from 0 to 100");
    app::NumberRange const share { -0.5, 2.5 };
    // An empty unit drops the "of ..." part.
    EXPECT_EQ(share.describe(""), "a number from -0.5 to 2.5");
    EXPECT_EQ(app::NumberRange {}.describe("seconds"), "a number of seconds, 0 or more");
}
