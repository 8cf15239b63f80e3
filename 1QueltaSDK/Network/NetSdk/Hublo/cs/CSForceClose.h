// CSForceClose.h: the client message "cs_force_close": the client closed on the server's demand.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

class CSForceClose final : public Hublo::CSMessageOf<CSForceClose> {
    PLATFORM_TYPE_NAME(CSForceClose, "CSForceClose")

public:
    std::string GetEvent() const override { return "cs_force_close"; }

    BOOST_DESCRIBE_CLASS(CSForceClose, (Hublo::CSMessageOf<CSForceClose>), (), (), ())
};
