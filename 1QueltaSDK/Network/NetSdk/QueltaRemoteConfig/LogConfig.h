// LogConfig.h: the server's switches for each kind of telemetry, all on at every launch.
#pragma once

namespace Hublo {

// Never stored: the server sends them again at every session.
class LogConfig {
public:
    static inline bool LogAds { true };
    static inline bool LogLevel { true };
    static inline bool LogInApp { true };
    static inline bool LogResource { true };
    static inline bool LogTimeLoadGame { true };
    static inline bool LogSessionMode { true };
    static inline bool UpdateAccount { true };
};

} // namespace Hublo
