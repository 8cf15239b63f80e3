// tests/Umbo/Core/Scripts/FloatTest.cpp
#include "Umbo/Core/Scripts/Float.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct StepCase {
    char const* name;
    // The float signature also picks the overload when a row takes the address of an overloaded
    // name.
    float (*operation)(float, float);
    float value;
    float step;
    float expected;
};

// For floats, roundTo moves up to the next multiple unless the value already is one: 7 goes to 10,
// 10 stays, and -7 goes up to 0.
const StepCase stepCases[] = {
    { "floor 7 by 5", &Umbo::Float::floor, 7, 5, 5 },
    { "roundTo 7 by 5", &Umbo::Float::roundTo, 7, 5, 10 },
    { "roundTo 10 by 5", &Umbo::Float::roundTo, 10, 5, 10 },
    { "roundTo -7 by 5", &Umbo::Float::roundTo, -7, 5, 0 },
    { "roundTo by 0 keeps the value", &Umbo::Float::roundTo, 7, 0, 7 },
    { "floorTo 7 by 5", &Umbo::Float::floorTo, 7, 5, 14 },
    { "floorTo 10 by 5", &Umbo::Float::floorTo, 10, 5, 10 },
    { "floorTo -7 by 5", &Umbo::Float::floorTo, -7, 5, -4 },
    { "floorTo by 0 keeps the value", &Umbo::Float::floorTo, 7, 0, 7 },
};

// Makes one complete pass from begin to end. Calling it twice on the same digits shows whether a
// pass leaves anything behind.
std::vector<double> walk(Umbo::FloatDigits const& digits)
{
    std::vector<double> out;
    for (double d : digits)
        out.push_back(d);
    return out;
}

} // namespace

TEST(Float, StepsToMultiples)
{
    for (auto const& c : stepCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.operation(c.value, c.step), c.expected);
    }
    // A zero step gives NaN from floor, whereas roundTo hands the value back unchanged.
    EXPECT_TRUE(std::isnan(Umbo::Float::floor(7, 0)));
    // Integer arguments select another overload than the float rows of the table, and its results
    // differ: 7 by 5 gives 8 here and 10 there.
    EXPECT_EQ(Umbo::Float::roundTo(7, 5), 8);
    EXPECT_EQ(Umbo::Float::roundTo(10, 5), 10);
    EXPECT_EQ(Umbo::Float::roundTo(-7, 5), 2);
    EXPECT_EQ(Umbo::Float::roundTo(7, 0), 7);
}

TEST(Float, KeepsSinglePrecisionEdges)
{
    // The sign bit is tested because 0 and -0 compare equal. The result fits negating whatever is
    // not above zero, which turns 0 into -0 and -0 into 0.
    EXPECT_TRUE(std::signbit(Umbo::Float::abs(0.0f)));
    EXPECT_FALSE(std::signbit(Umbo::Float::abs(-0.0f)));
    // Squaring 1e20 in single precision exceeds the largest float, about 3.4e38, so the distance
    // becomes infinite.
    EXPECT_EQ(Umbo::Float::distance(0, 1e20f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Umbo::Float::distance(3, -1), 4);
    // Values beyond the float range, infinities included, are held at the largest finite float,
    // while NaN passes through.
    EXPECT_EQ(Umbo::Float::toFloat(1e39), std::numeric_limits<float>::max());
    EXPECT_EQ(
        Umbo::Float::toFloat(-std::numeric_limits<double>::infinity()), -std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(Umbo::Float::toFloat(std::nan(""))));
    EXPECT_EQ(Umbo::Float::log2(10), 3);
    EXPECT_EQ(Umbo::Float::log(8, 2), 3);
    EXPECT_EQ(Umbo::Float::pow(2.0f, 3), 8.0f);
    EXPECT_EQ(Umbo::Float::pow(2.5f, 2.0f), 6); // 6.25 rounds to 6.
    // With the limits reversed, the lower one decides: 5 is below 10, so 10 is returned although
    // it exceeds the upper limit of 0.
    EXPECT_EQ(Umbo::Float::clamp(5, 10, 0), 10);
    EXPECT_TRUE(std::isnan(Umbo::Float::clamp(std::nanf(""), 0, 1)));
}

TEST(Float, LerpClampsTInDoublePrecision)
{
    EXPECT_EQ(Umbo::Float::Lerp(nullptr, 2, 4, 0.5f), 3);
    // A t of 7 acts as 1 and a t of -1 as 0, so the result never leaves the range from 2 to 4. The
    // null first argument is accepted.
    EXPECT_EQ(Umbo::Float::Lerp(nullptr, 2, 4, 7), 4);
    EXPECT_EQ(Umbo::Float::Lerp(nullptr, 2, 4, -1), 2);
}

TEST(Float, DigitsAreLazyAndWalkAfresh)
{
    auto const digits = Umbo::Float::GetDigits(123);
    auto const first = walk(digits);
    ASSERT_EQ(first.size(), 3u);
    // The first item is the value divided by ten to the power of the item count less one. Here
    // that is 123 / 100, for 7 it is 7 / 1, and for 2.5 it is 2.5 / 100 = 0.025.
    EXPECT_DOUBLE_EQ(first[0], 1.23);
    EXPECT_NEAR(first[1], 0, 1e-12);
    EXPECT_NEAR(first[2], 0, 1e-12);
    EXPECT_EQ(walk(digits), first);

    EXPECT_EQ(walk(Umbo::Float::GetDigits(7)), std::vector<double> { 7 });
    auto const fraction = walk(Umbo::Float::GetDigits(2.5));
    ASSERT_EQ(fraction.size(), 3u);
    EXPECT_DOUBLE_EQ(fraction[0], 0.025);
    auto const negative = walk(Umbo::Float::GetDigits(-2.5));
    // The count matches the characters in the written number, so the minus sign and the decimal
    // point make four for -2.5.
    EXPECT_EQ(negative.size(), 4u);

    auto running = digits.begin();
    // An iterator cannot be rewound. A fresh walk has to start from begin, as the repeated walk
    // above does.
    EXPECT_THROW(running.reset(), platform::NotSupportedError);
}
