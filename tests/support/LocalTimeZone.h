// LocalTimeZone.h: puts the process in a time zone (a POSIX TZ text) for a test, then restores it.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace support {

// "XST-7" is UTC+7, "YST5" UTC-5, "IST-5:30" UTC+5:30 (POSIX counts west of Greenwich as
// positive). No other thread may read the zone meanwhile: set it before starting them.
class LocalTimeZone {
public:
    explicit LocalTimeZone(char const* zone)
    {
        if (char const* old = std::getenv("TZ"))
            m_saved = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalTimeZone()
    {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalTimeZone(LocalTimeZone const&) = delete;
    LocalTimeZone& operator=(LocalTimeZone const&) = delete;

private:
    std::optional<std::string> m_saved;
};

} // namespace support
