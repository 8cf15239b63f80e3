// CSUpdateAdLog.h: the client message "cs_update_ad_log": the outcome of the advertisement shown last.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

#include <optional>
#include <string>

namespace Hublo {

// Holds a session id and a status, both optional texts, under the event name from GetEvent, with
// both fields described for reflection.
class CSUpdateAdLog final : public CSMessageOf<CSUpdateAdLog> {
    PLATFORM_TYPE_NAME(CSUpdateAdLog, "Hublo.CSUpdateAdLog")

public:
    std::optional<std::string> sessionId;
    std::optional<std::string> status;

    CSUpdateAdLog() = default;
    // Both parameters have the same type, so a swapped pair compiles: session id first, status
    // second.
    CSUpdateAdLog(std::optional<std::string> sessionId_, std::optional<std::string> status_)
        : sessionId(std::move(sessionId_))
        , status(std::move(status_))
    {
    }

    std::string GetEvent() const override { return "cs_update_ad_log"; }

    BOOST_DESCRIBE_CLASS(CSUpdateAdLog, (CSMessageOf<CSUpdateAdLog>), (sessionId, status), (), ())
};

} // namespace Hublo
