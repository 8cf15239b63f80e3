// CSForceUpdateVersion.h: the client message "cs_force_update_version": the client asked to update its
// version.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

class CSForceUpdateVersion final : public Hublo::CSMessageOf<CSForceUpdateVersion> {
    PLATFORM_TYPE_NAME(CSForceUpdateVersion, "CSForceUpdateVersion")

public:
    std::string GetEvent() const override { return "cs_force_update_version"; }

    BOOST_DESCRIBE_CLASS(CSForceUpdateVersion, (Hublo::CSMessageOf<CSForceUpdateVersion>), (), (), ())
};
