// SCForceUpdateVersion.h: the server message "sc_force_update_version": the server asks the client to update;
// nothing acts on it.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"

class SCForceUpdateVersion final : public Hublo::SCMessageOf<SCForceUpdateVersion> {
    PLATFORM_TYPE_NAME(SCForceUpdateVersion, "SCForceUpdateVersion")

public:
    std::string GetEvent() const override { return "sc_force_update_version"; }
    void OnData() override { }

    BOOST_DESCRIBE_CLASS(SCForceUpdateVersion, (Hublo::SCMessageOf<SCForceUpdateVersion>), (), (), ())
};

PLATFORM_REGISTER_SUBCLASS(Hublo::SCMessage, SCForceUpdateVersion);
