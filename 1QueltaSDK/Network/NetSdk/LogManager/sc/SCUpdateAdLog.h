// SCUpdateAdLog.h: the server message "sc_update_ad_log": the server's answer to an advertisement outcome;
// nothing acts on it.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"

namespace Hublo {

class SCUpdateAdLog final : public SCMessageOf<SCUpdateAdLog> {
    PLATFORM_TYPE_NAME(SCUpdateAdLog, "Hublo.SCUpdateAdLog")

public:
    std::string GetEvent() const override { return "sc_update_ad_log"; }
    void OnData() override { }

    BOOST_DESCRIBE_CLASS(SCUpdateAdLog, (SCMessageOf<SCUpdateAdLog>), (), (), ())
};

PLATFORM_REGISTER_SUBCLASS(SCMessage, SCUpdateAdLog);

} // namespace Hublo
