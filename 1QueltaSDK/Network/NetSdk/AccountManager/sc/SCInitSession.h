// SCInitSession.h: the server message "sc_init_session": the account code, and the session is open.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"

namespace Hublo {

class SCInitSession final : public SCMessageOf<SCInitSession> {
    PLATFORM_TYPE_NAME(SCInitSession, "Hublo.SCInitSession")

public:
    int code { 0 };

    std::string GetEvent() const override { return "sc_init_session"; }
    // Stores the code, marks the session started and sends the queued important messages.
    void OnData() override;

    BOOST_DESCRIBE_CLASS(SCInitSession, (SCMessageOf<SCInitSession>), (code), (), ())
};

PLATFORM_REGISTER_SUBCLASS(SCMessage, SCInitSession);

} // namespace Hublo
