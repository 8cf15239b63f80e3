// tests/Umbo/Core/Scripts/StringTest.cpp
#include "Umbo/Core/Scripts/String.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    char const* input;
    std::vector<Umbo::FormatArg> arguments;
    char const* expected;
};

struct CurrencyCase {
    double value;
    char const* expected;
};

// From 1000 up to 1e12, the part after the point is the plain remainder without leading zeros, not
// a decimal fraction: 1005 splits into 1 and 5 and gives 1.5K, while 1500 gives 1.500K. Rounding
// comes before the tier is chosen, so 999.5 becomes 1000 and then 1.0K. Halves round away from
// zero, and negative amounts are not abbreviated.
constexpr CurrencyCase currencyCases[] = {
    { 999, "999" },
    { 999.5, "1.0K" },
    { 1000, "1.0K" },
    { 1005, "1.5K" },
    { 1500, "1.500K" },
    { 12345, "12.345K" },
    { 999999, "999.999K" },
    { 1e6, "1.0M" },
    { 2.5e6, "2.500000M" },
    { -2500, "-2500" },
    { 2.5, "3" },
    { -2.5, "-3" },
    { 0.4, "0" },
    { -0.4, "0" },
    { -0.0, "0" },
    { 1e12, "1000000000000" },
};

} // namespace

TEST(String, FormatFillsPlaceholders)
{
    // In {{{0}}} the doubled braces become literal ones around the value, giving {7}. A positive
    // width pads on the left and a negative one on the right, and a null argument prints as
    // nothing.
    const FormatCase cases[] = {
        { "{0} Initialized", { "----------Device----------" }, "----------Device---------- Initialized" },
        { "File saved, event {0}\n{1}", { "OnApplicationQuit", "/data/x.qd" },
            "File saved, event OnApplicationQuit\n/data/x.qd" },
        { "{1}{0}{1}", { 1, "-" }, "-1-" },
        { "{{{0}}}", { 7 }, "{7}" },
        { "[{0,4}|{0,-4}]", { "ab" }, "[  ab|ab  ]" },
        { "{0:D3} {0:x} {1:F2} {2:N0}", { 5, 2.5, 12345 }, "005 5 2.50 12,345" },
        { "{0} {1} {2}", { true, 2.5f, nullptr }, "True 2.5 " },
        { "{0}", { 0.1f }, "0.1" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Umbo::String::format(c.input, c.arguments), c.expected);
    }
    EXPECT_EQ(Umbo::String::format("key [{0}]", Umbo::FormatArg("a")), "key [a]");
}

TEST(String, FormatRejectsMalformedText)
{
    // There is a single argument, so {1} fails for its index, while {0:Q} fails for its unknown
    // format letter.
    for (char const* input : { "{", "}", "{1}", "{a}", "{0", "{0,}", "x}y", "{0:D3", "{0:Q}" }) {
        SCOPED_TRACE(input);
        EXPECT_THROW(Umbo::String::format(input, Umbo::FormatArg(5)), platform::FormatError);
    }
}

TEST(String, ColorWrapsTextInTags)
{
    EXPECT_EQ(Umbo::String::color("a", platform::Color(0, 0, 1, 1)), "<color=#0000ffff>a</color>");
    // 0.5 * 255 = 127.5 rounds to the even 128.
    EXPECT_EQ(Umbo::String::color("a", platform::Color(1, 0.5f, 0, 1)), "<color=#ff8000ff>a</color>");
    EXPECT_EQ(Umbo::String::color("a", platform::Color32(1, 2, 171, 255)), "<color=#0102abff>a</color>");
    EXPECT_EQ(Umbo::String::color("a", std::string_view("ff0000ff")), "<color=#ff0000ff>a</color>");
}

TEST(String, ToHexWritesAtLeastTwoDigits)
{
    struct Case {
        int value;
        char const* expected;
    };
    constexpr Case cases[]
        = { { 0, "00" }, { 9, "09" }, { 10, "0a" }, { 16, "10" }, { 255, "ff" }, { 256, "100" } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Umbo::String::toHex(c.value, ""), c.expected);
    }
    // The second argument is appended after the digits: 171 is 10 * 16 + 11, so ab, then x.
    EXPECT_EQ(Umbo::String::toHex(171, "x"), "abx");
}

TEST(String, ToCurrencyAbbreviatesByTier)
{
    for (auto const& c : currencyCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Umbo::String::toCurrency(c.value, Umbo::CurrencyFormatter::Standard()), c.expected);
    }
    // 16777217 has no exact float form; the expected digits are those of the nearest float,
    // 16777216.
    EXPECT_EQ(Umbo::String::toCurrency(16'777'217, Umbo::CurrencyFormatter::Standard()), "16.777216M");
    // With no tiers to choose from, the number is printed plain.
    EXPECT_EQ(Umbo::String::toCurrency(1500, std::vector<Umbo::CurrencyFormatter> {}), "1500");
}

TEST(String, ToCurrencyTakesTheEarlierOfEqualBounds)
{
    // The bounds are deliberately out of order: 2000 lies under all three, and the smallest wins,
    // not the first in the table. Between the two equal bounds the earlier entry supplies the
    // suffix.
    std::vector<Umbo::CurrencyFormatter> const table { { 1e9, "M" }, { 1e6, "k" }, { 1e6, "K" } };
    EXPECT_EQ(Umbo::String::toCurrency(2000.0, table), "2.0k");
}

TEST(String, StandardTableIsOneSharedArray)
{
    EXPECT_EQ(&Umbo::CurrencyFormatter::Standard(), &Umbo::CurrencyFormatter::Standard());
    ASSERT_EQ(Umbo::CurrencyFormatter::Standard().size(), 4u);
    EXPECT_EQ(Umbo::CurrencyFormatter::Standard()[0].output, " ");
    // The bound is exclusive, which is why 1e12 itself is printed in full in the cases above.
    EXPECT_EQ(Umbo::CurrencyFormatter::Standard()[3].maxValue, 1e12);
}

TEST(String, WrapsAndEndsText)
{
    EXPECT_EQ(Umbo::String::insert("Umbo.Audio+Data", "(", ")"), "(Umbo.Audio+Data)");
    // The text being extended is the first argument in both calls, so here the result starts with
    // the second.
    EXPECT_EQ(Umbo::String::insertBefore("b", "a"), "ab");
    EXPECT_EQ(Umbo::String::insertAfter("a", "b"), "ab");
    EXPECT_EQ(Umbo::String::endline("a"), "a\n");
}
