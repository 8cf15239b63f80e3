/*
 * Answers time questions from the system clock, or from a fixed instant and offset when one is
 * set. Local time is built by adding the UTC offset to UTC milliseconds and then splitting the sum
 * as if it were UTC. The mutex guards only the fixed value, which readers copy out.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace platform {

namespace {

std::mutex s_mutex;
std::optional<Clock::Fixed> s_fixed;

std::optional<Clock::Fixed> fixedClock()
{
    std::lock_guard lock(s_mutex);
    return s_fixed;
}

std::int64_t floorDivide(std::int64_t value, std::int64_t by)
{
    // C++ division truncates toward zero, which is wrong before 1970: -1 / 1000 gives 0, corrected
    // here to -1.
    auto quotient = value / by;
    return (value % by != 0 && (value < 0) != (by < 0)) ? quotient - 1 : quotient;
}

} // namespace

void Clock::setFixed(std::optional<Fixed> fixed)
{
    std::lock_guard lock(s_mutex);
    s_fixed = fixed;
}

std::int64_t Clock::utcMilliseconds()
{
    if (auto fixed = fixedClock())
        return fixed->utcMilliseconds;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

int Clock::utcOffsetMinutes()
{
    if (auto fixed = fixedClock())
        return fixed->offsetMinutes;
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

int Clock::utcOffsetHours()
{
    // Integer division truncates toward zero, keeping the sign: -210 minutes give -3.
    return utcOffsetMinutes() / 60;
}

std::int64_t Clock::localMillisecondsAsUtc()
{
    auto fixed = fixedClock();
    // One copy supplies both values, so they belong together; an offset of 120 minutes adds
    // 7,200,000 ms.
    if (fixed)
        return fixed->utcMilliseconds + std::int64_t(fixed->offsetMinutes) * 60'000;
    auto utc = utcMilliseconds();
    std::time_t seconds = static_cast<std::time_t>(floorDivide(utc, 1000));
    std::tm local {};
    localtime_r(&seconds, &local);
    // The offset is the one in force at that instant, so daylight saving is included; tm_gmtoff is
    // in seconds.
    return utc + std::int64_t(local.tm_gmtoff) * 1000;
}

LocalDateTime Clock::localNow()
{
    auto local = localMillisecondsAsUtc();
    std::time_t seconds = static_cast<std::time_t>(floorDivide(local, 1000));
    std::tm parts {};
    // The offset is already added, so localtime_r here would apply it twice.
    gmtime_r(&seconds, &parts);
    LocalDateTime result;
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    // Floor division keeps this within 0 to 999: -1 gives -1 + 1000 = 999.
    result.millisecond = static_cast<int>(local - floorDivide(local, 1000) * 1000);
    result.dayOfWeek = parts.tm_wday;
    result.dayOfYear = parts.tm_yday + 1;
    return result;
}

std::string Clock::text(LocalDateTime const& t)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
        t.minute, t.second);
    return buffer;
}

} // namespace platform
