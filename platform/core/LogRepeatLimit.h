// LogRepeatLimit.h: lets a few lines of each kind into the log per stretch of time and counts the
// rest, so that outside input repeated without end cannot fill the log; a line says afterwards how
// many it left out.
#pragma once

#include "platform/core/Log.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// One thread at a time. The kinds are the caller's fixed texts, never outside input.
class LogRepeatLimit {
public:
    // `linesPerWindow` lines of each kind are let in per `windowSeconds`.
    explicit LogRepeatLimit(std::size_t linesPerWindow = 10, double windowSeconds = 10);
    ~LogRepeatLimit(); // flush()
    LogRepeatLimit(LogRepeatLimit const&) = delete;
    LogRepeatLimit& operator=(LogRepeatLimit const&) = delete;

    // True when a line of `kind` may be written now (`nowSeconds` on any clock that never goes
    // back). Windows that are over and left lines out are reported first, one line each, at the
    // level of the lines they left out.
    bool admit(LogLevel level, std::string_view kind, double nowSeconds);
    // Reports every window that left lines out, over or not, and starts afresh.
    void flush();

    // The line that reports `leftOut` lines of `kind` left out over `seconds`.
    static std::string summary(std::string_view kind, std::size_t leftOut, double seconds);

private:
    struct Window {
        double start { 0 };
        double last { 0 };
        std::size_t admitted { 0 };
        std::size_t leftOut { 0 };
        LogLevel level { LogLevel::Info };
    };

    void report(std::string const& kind, Window& window);

    std::size_t m_linesPerWindow;
    double m_windowSeconds;
    std::map<std::string, Window, std::less<>> m_windows;
};

} // namespace platform
