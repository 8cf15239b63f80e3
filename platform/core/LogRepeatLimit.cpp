/*
 * Keeps one window per kind, which opens at the first line let in, admits lines up to the limit
 * and then only counts. Time is looked at only in admit(), so a finished window is reported at the
 * next call for any kind, or by flush().
 */
#include "platform/core/LogRepeatLimit.h"

#include <cstdio>

namespace platform {

LogRepeatLimit::LogRepeatLimit(std::size_t linesPerWindow, double windowSeconds)
    : m_linesPerWindow(linesPerWindow)
    , m_windowSeconds(windowSeconds)
{
}

LogRepeatLimit::~LogRepeatLimit()
{
    flush();
}

bool LogRepeatLimit::admit(LogLevel level, std::string_view kind, double nowSeconds)
{
    for (auto& [name, window] : m_windows) {
        // With the defaults, 25 lines between 0 s and 4 s give 10 admitted and 15 left out; the
        // first call at 10 s or later reports 15 over 4.0 s.
        if (nowSeconds - window.start >= m_windowSeconds && window.admitted > 0) {
            report(name, window);
            window = {};
        }
    }
    auto found = m_windows.find(kind);
    if (found == m_windows.end())
        found = m_windows.emplace(std::string(kind), Window {}).first;
    auto& window = found->second;
    if (window.admitted == 0)
        window.start = nowSeconds;
    window.last = nowSeconds;
    // The latest line decides the level of the summary.
    window.level = level;
    if (window.admitted < m_linesPerWindow) {
        ++window.admitted;
        return true;
    }
    ++window.leftOut;
    return false;
}

void LogRepeatLimit::flush()
{
    for (auto& [name, window] : m_windows) {
        report(name, window);
        window = {};
    }
}

void LogRepeatLimit::report(std::string const& kind, Window& window)
{
    if (window.leftOut == 0)
        return;
    Log::write(window.level, summary(kind, window.leftOut, window.last - window.start));
}

std::string LogRepeatLimit::summary(std::string_view kind, std::size_t leftOut, double seconds)
{
    char span[32];
    std::snprintf(span, sizeof span, "%.1f", seconds);
    return std::string(kind) + ": " + std::to_string(leftOut) + " more left out of the log (over " + span
        + " s)";
}

} // namespace platform
