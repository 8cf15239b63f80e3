// DateTime.h: six whole fields holding a local date and time, or a duration in 365-day years and
// 30-day months, with totals, comparison, a countdown to midnight and a text form.
#pragma once

#include "platform/core/Clock.h"

#include <boost/describe.hpp>

#include <string>

namespace Umbo {

struct DateTime {
    int Year { 0 };
    int Month { 0 };
    int Day { 0 };
    int Hour { 0 };
    int Minute { 0 };
    int Second { 0 };

    DateTime() = default;
    // A duration. Past about 194 days the remainders are held in single precision, as the
    // platform's date helpers do, so only even seconds survive there.
    explicit DateTime(double totalSeconds);
    DateTime(platform::LocalDateTime const& dateTime);
    DateTime(int year, int month, int day, int hour, int minute, int second);

    // The sums wrap around in 32 bits, like the fields they add up.
    double TotalSeconds() const;
    double TotalMinutes() const;
    double TotalHour() const;
    // NOTE: A number of seconds, not days: years, months and days only.
    double TotalDays() const;

    // Against the local clock, read afresh for each test: a later day of the month, else a later
    // month, else a later year.
    bool IsTheDayPassed() const;
    // Hours, minutes and seconds from this time of day to the next midnight (24:0:0 at 00:00:00).
    DateTime TimeUntilNextDay() const;

    bool operator==(DateTime const&) const = default;
    DateTime operator-(DateTime const& other) const;

    // "Day/Month/Year/Hour:Minute:Second" without leading zeros: "5/3/2024/7:4:9".
    std::string text() const;
};

BOOST_DESCRIBE_STRUCT(DateTime, (), (Year, Month, Day, Hour, Minute, Second))

} // namespace Umbo
