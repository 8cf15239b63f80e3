// SCLoadGameLog.h: the server message "sc_load_game_log": the server's answer to a load-time log; nothing
// acts on it.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"

namespace Hublo {

class SCLoadGameLog final : public SCMessageOf<SCLoadGameLog> {
    PLATFORM_TYPE_NAME(SCLoadGameLog, "Hublo.SCLoadGameLog")

public:
    std::string GetEvent() const override { return "sc_load_game_log"; }
    void OnData() override { }

    BOOST_DESCRIBE_CLASS(SCLoadGameLog, (SCMessageOf<SCLoadGameLog>), (), (), ())
};

PLATFORM_REGISTER_SUBCLASS(SCMessage, SCLoadGameLog);

} // namespace Hublo
