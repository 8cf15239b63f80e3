// Numbers in text as other programs write them: blanks around, a sign in front.
#include "platform/data/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

using platform::NumberText;

TEST(NumberText, IntegersTakeBlanksAndOneSign)
{
    struct Case {
        char const* text;
        std::optional<std::int64_t> expected;
    };
    // The long rows are the two ends of the 64-bit range and the numbers one step beyond, which
    // must give no value instead of wrapping. Blanks count only at the ends, so "- 1" and "1 2"
    // fail.
    Case const cases[] = {
        { "1", 1 },
        { " 1", 1 },
        { "+1", 1 },
        { "\t-7 \r\n", -7 },
        { "9223372036854775807", std::numeric_limits<std::int64_t>::max() },
        { "-9223372036854775808", std::numeric_limits<std::int64_t>::min() },
        { "9223372036854775808", std::nullopt },
        { "-9223372036854775809", std::nullopt },
        { "", std::nullopt },
        { "  ", std::nullopt },
        { "+", std::nullopt },
        { "- 1", std::nullopt },
        { "+-1", std::nullopt },
        { "1 2", std::nullopt },
        { "1.0", std::nullopt },
        { "1e3", std::nullopt },
        { "0x10", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        // Optionals are compared whole, so a parser that returned 0 for empty text would fail
        // here.
        EXPECT_EQ(NumberText::parseInteger(c.text), c.expected);
    }
}

TEST(NumberText, NumbersMustBeFinite)
{
    struct Case {
        char const* text;
        std::optional<double> expected;
    };
    // 1e39 is too large for a float but fine for a double, while 1e400 overflows a double as well.
    // A comma is not taken as a decimal point.
    Case const cases[] = {
        { " -2.5 ", -2.5 },
        { "+1e3", 1000.0 },
        { ".5", 0.5 },
        { "1e39", 1e39 },
        { "1e400", std::nullopt },
        { "inf", std::nullopt },
        { "-nan", std::nullopt },
        { "1,5", std::nullopt },
        { "", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::parseNumber(c.text), c.expected);
    }
}
