// SCForceClose.h: the server message "sc_force_close": the server asks the client to close; nothing acts on
// it.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"

class SCForceClose final : public Hublo::SCMessageOf<SCForceClose> {
    PLATFORM_TYPE_NAME(SCForceClose, "SCForceClose")

public:
    std::string GetEvent() const override { return "sc_force_close"; }
    void OnData() override { }

    BOOST_DESCRIBE_CLASS(SCForceClose, (Hublo::SCMessageOf<SCForceClose>), (), (), ())
};

PLATFORM_REGISTER_SUBCLASS(Hublo::SCMessage, SCForceClose);
