// SCSessionModeLog.h: the server message "sc_session_mode_log": the server's answer to a session-mode log;
// nothing acts on it.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"

namespace Hublo {

class SCSessionModeLog final : public SCMessageOf<SCSessionModeLog> {
    PLATFORM_TYPE_NAME(SCSessionModeLog, "Hublo.SCSessionModeLog")

public:
    std::string GetEvent() const override { return "sc_session_mode_log"; }
    void OnData() override { }

    BOOST_DESCRIBE_CLASS(SCSessionModeLog, (SCMessageOf<SCSessionModeLog>), (), (), ())
};

PLATFORM_REGISTER_SUBCLASS(SCMessage, SCSessionModeLog);

} // namespace Hublo
