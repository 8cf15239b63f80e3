// CSLevelLog.h: the client message "cs_level_log": a level started or finished.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

#include <optional>
#include <string>

namespace Hublo {

// Holds one level report: five fields set directly or through the constructor, an event name from
// GetEvent, and a Boost.Describe list that makes the fields reachable by name.
class CSLevelLog final : public CSMessageOf<CSLevelLog> {
    PLATFORM_TYPE_NAME(CSLevelLog, "Hublo.CSLevelLog")

public:
    int level { 0 };
    std::optional<std::string> difficulty;
    int duration { 0 };
    std::optional<std::string> status;
    std::optional<std::string> where;

    // Leaves every field at 0 and without a value.
    CSLevelLog() = default;
    // Level and duration are both int, and the three texts share a type, so swapped arguments of
    // one type compile unnoticed.
    CSLevelLog(int level_, std::optional<std::string> difficulty_, int duration_,
        std::optional<std::string> status_, std::optional<std::string> where_)
        : level(level_)
        , difficulty(std::move(difficulty_))
        , duration(duration_)
        , status(std::move(status_))
        , where(std::move(where_))
    {
    }

    std::string GetEvent() const override { return "cs_level_log"; }

    // List a new field here too, or reflection passes over it.
    BOOST_DESCRIBE_CLASS(
        CSLevelLog, (CSMessageOf<CSLevelLog>), (level, difficulty, duration, status, where), (), ())
};

} // namespace Hublo
