/*
 * Converts between a number of seconds and six whole fields, with the same fixed unit lengths in
 * both directions. The constructor takes off the largest unit first, and the totals multiply the
 * fields back. Subtraction uses both: it takes two totals and breaks their difference down again.
 */
#include "Umbo/Core/Scripts/DateTime.h"

#include "Umbo/Core/Scripts/Int.h"

#include <cmath>
#include <cstdint>

namespace Umbo {

namespace {

constexpr int secondsPerYear = 31'536'000;
constexpr int secondsPerMonth = 2'592'000;
constexpr int secondsPerDay = 86'400;
constexpr int secondsPerHour = 3'600;
constexpr int secondsPerMinute = 60;

// 32-bit two's-complement arithmetic without undefined overflow.
std::int32_t wrap(std::int64_t value)
{
    // Conversion to unsigned reduces modulo 2^32, which is defined for every input. 68 years of
    // seconds still fit; 69 years, 2175984000, come out as -2118983296.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int32_t wrappedSum(std::initializer_list<std::int64_t> terms)
{
    std::uint32_t sum = 0;
    // Terms are added modulo 2^32, so an overflow on the way cancels out when the final sum fits
    // in 32 bits.
    for (auto term : terms)
        sum += static_cast<std::uint32_t>(term);
    return static_cast<std::int32_t>(sum);
}

int floorOf(float value)
{
    return Int::floor(value);
}

} // namespace

// Each step floors the remainder to whole units and subtracts them before the next smaller unit.
// 100000 seconds give 1 day with 13600 left, then 3 hours with 2800 left, then 46 minutes and 40
// seconds.
DateTime::DateTime(double totalSeconds)
{
    Year = floorOf(static_cast<float>(totalSeconds / 60 / 60 / 24 / 365));
    float remainder
        = static_cast<float>(std::trunc(totalSeconds - wrap(std::int64_t { Year } * secondsPerYear)));
    // Twelve 30-day months are five days short of a year, so Month can reach 12: 364 days give 12
    // months and 4 days.
    Month = floorOf(remainder / 60 / 60 / 24 / 30);
    remainder = std::trunc(remainder - static_cast<float>(wrap(std::int64_t { Month } * secondsPerMonth)));
    Day = floorOf(remainder / 60 / 60 / 24);
    remainder = std::trunc(remainder - static_cast<float>(wrap(std::int64_t { Day } * secondsPerDay)));
    Hour = floorOf(remainder / 60 / 60);
    remainder = std::trunc(remainder - static_cast<float>(wrap(std::int64_t { Hour } * secondsPerHour)));
    Minute = floorOf(remainder / 60);
    Second = Int::fromDouble(
        std::trunc(remainder - static_cast<float>(wrap(std::int64_t { Minute } * secondsPerMinute))));
}

DateTime::DateTime(platform::LocalDateTime const& dateTime)
    : Year(dateTime.year)
    , Month(dateTime.month)
    , Day(dateTime.day)
    , Hour(dateTime.hour)
    , Minute(dateTime.minute)
    , Second(dateTime.second)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : Year(year)
    , Month(month)
    , Day(day)
    , Hour(hour)
    , Minute(minute)
    , Second(second)
{
}

double DateTime::TotalSeconds() const
{
    return wrappedSum({ std::int64_t { Year } * secondsPerYear, std::int64_t { Month } * secondsPerMonth,
        std::int64_t { Day } * secondsPerDay, std::int64_t { Hour } * secondsPerHour,
        std::int64_t { Minute } * secondsPerMinute, Second });
}

double DateTime::TotalMinutes() const
{
    // The total is a double, so fractions are kept: 90 seconds give 1.5.
    return TotalSeconds() / 60;
}

double DateTime::TotalHour() const
{
    return TotalSeconds() / 60 / 60;
}

double DateTime::TotalDays() const
{
    return wrappedSum({ std::int64_t { Year } * secondsPerYear, std::int64_t { Month } * secondsPerMonth,
        std::int64_t { Day } * secondsPerDay });
}

bool DateTime::IsTheDayPassed() const
{
    if (platform::Clock::localNow().day > Day)
        return true;
    if (platform::Clock::localNow().month > Month)
        return true;
    return platform::Clock::localNow().year > Year;
}

DateTime DateTime::TimeUntilNextDay() const
{
    // Only the time of day counts; the date fields are not read. At 23:59:30 this is 86400 - 30 -
    // 3540 - 82800 = 30, returned as 0:0:30.
    int const left = wrappedSum({ secondsPerDay, -std::int64_t { Second },
        -std::int64_t { Minute } * secondsPerMinute, -std::int64_t { Hour } * secondsPerHour });
    return DateTime(0, 0, 0, left / secondsPerHour, (left % secondsPerHour) / secondsPerMinute,
        (left % secondsPerHour) % secondsPerMinute);
}

DateTime DateTime::operator-(DateTime const& other) const
{
    // Months count as 30 days here whatever the calendar says: 1 March minus 28 February of the
    // same year is 91 - 88 = 3 days.
    return DateTime(TotalSeconds() - other.TotalSeconds());
}

std::string DateTime::text() const
{
    return std::to_string(Day) + "/" + std::to_string(Month) + "/" + std::to_string(Year) + "/"
        + std::to_string(Hour) + ":" + std::to_string(Minute) + ":" + std::to_string(Second);
}

} // namespace Umbo
