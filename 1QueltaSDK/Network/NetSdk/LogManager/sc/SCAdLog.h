// SCAdLog.h: the server message "sc_ad_log": the server's answer to an advertisement log; nothing acts on it.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"

#include <optional>
#include <string>

namespace Hublo {

class SCAdLog final : public SCMessageOf<SCAdLog> {
    PLATFORM_TYPE_NAME(SCAdLog, "Hublo.SCAdLog")

public:
    std::optional<std::string> sessionId;

    std::string GetEvent() const override { return "sc_ad_log"; }
    void OnData() override { }

    BOOST_DESCRIBE_CLASS(SCAdLog, (SCMessageOf<SCAdLog>), (sessionId), (), ())
};

PLATFORM_REGISTER_SUBCLASS(SCMessage, SCAdLog);

} // namespace Hublo
