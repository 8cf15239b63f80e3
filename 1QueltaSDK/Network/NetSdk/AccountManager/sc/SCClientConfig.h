// SCClientConfig.h: the server message "sc_client_config": which kinds of telemetry to send.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"

namespace Hublo {

class SCClientConfig final : public SCMessageOf<SCClientConfig> {
    PLATFORM_TYPE_NAME(SCClientConfig, "Hublo.SCClientConfig")

public:
    bool logAd { false };
    bool logLevel { false };
    bool logInapp { false };
    bool logResource { false };
    bool logTimeLoadGame { false };
    bool logSessionMode { false };
    bool updateAccount { false };

    std::string GetEvent() const override { return "sc_client_config"; }
    // Copies all seven flags into LogConfig; a key the server left out switches its kind off.
    void OnData() override;

    BOOST_DESCRIBE_CLASS(SCClientConfig, (SCMessageOf<SCClientConfig>),
        (logAd, logLevel, logInapp, logResource, logTimeLoadGame, logSessionMode, updateAccount), (), ())
};

PLATFORM_REGISTER_SUBCLASS(SCMessage, SCClientConfig);

} // namespace Hublo
