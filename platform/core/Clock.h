// Clock.h: the local wall clock and the local time zone's offset from UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct LocalDateTime {
    int year { 1970 };
    int month { 1 }; // 1-12
    int day { 1 }; // 1-31
    int hour { 0 }; // 0-23
    int minute { 0 };
    int second { 0 };
    int millisecond { 0 }; // 0-999
    int dayOfWeek { 4 }; // 0 Sunday - 6 Saturday
    int dayOfYear { 1 }; // 1-366
};

class Clock {
public:
    // Milliseconds since 1970 of the local wall-clock reading taken as if it were UTC (UTC now
    // plus the local offset).
    static std::int64_t localMillisecondsAsUtc();
    static std::int64_t utcMilliseconds();
    static LocalDateTime localNow();
    // Offset of local time from UTC in minutes (+330 for +5:30).
    static int utcOffsetMinutes();
    // Whole hours of the offset, truncated toward zero with its sign: +5:30 gives 5, -3:30 gives -3.
    static int utcOffsetHours();
    // The default text of a date and time: "MM/dd/yyyy HH:mm:ss" (12/26/2026 06:38:38).
    static std::string text(LocalDateTime const& dateTime);
    static std::string nowText() { return text(localNow()); }

    // Tests fix the clock: UTC milliseconds and the local offset in minutes. nullopt restores the
    // system clock and time zone.
    struct Fixed {
        std::int64_t utcMilliseconds { 0 };
        int offsetMinutes { 0 };
    };
    static void setFixed(std::optional<Fixed> fixed);
};

} // namespace platform
