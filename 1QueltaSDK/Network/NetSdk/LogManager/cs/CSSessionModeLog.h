// CSSessionModeLog.h: the client message "cs_session_mode_log": a play session of one mode.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Hublo {

// Holds one mode session as plain data, filled by the constructor or field by field, with GetEvent
// giving its event name and the described list its reflected fields.
class CSSessionModeLog final : public CSMessageOf<CSSessionModeLog> {
    PLATFORM_TYPE_NAME(CSSessionModeLog, "Hublo.CSSessionModeLog")

public:
    std::optional<std::string> mode;
    std::int64_t startTime { 0 };
    std::int64_t endTime { 0 };
    // Set by the caller, not computed from startTime and endTime, and of type int where they have
    // 64 bits.
    int duration { 0 };
    int maxPassedLevel { 0 };

    CSSessionModeLog() = default;
    CSSessionModeLog(std::optional<std::string> mode_, std::int64_t startTime_, std::int64_t endTime_,
        int duration_, int maxPassedLevel_)
        : mode(std::move(mode_))
        , startTime(startTime_)
        , endTime(endTime_)
        , duration(duration_)
        , maxPassedLevel(maxPassedLevel_)
    {
    }

    std::string GetEvent() const override { return "cs_session_mode_log"; }

    BOOST_DESCRIBE_CLASS(CSSessionModeLog, (CSMessageOf<CSSessionModeLog>),
        (mode, startTime, endTime, duration, maxPassedLevel), (), ())
};

} // namespace Hublo
