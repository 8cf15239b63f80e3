// SCRemoteConfig.h: the server message "sc_remote_config": game values to decode and keep.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"
#include "1QueltaSDK/Network/NetSdk/QueltaRemoteConfig/RemoteConfigData.h"

#include <map>
#include <optional>
#include <string>

namespace Hublo {

class SCRemoteConfig final : public SCMessageOf<SCRemoteConfig> {
    PLATFORM_TYPE_NAME(SCRemoteConfig, "Hublo.SCRemoteConfig")

public:
    std::optional<RemoteConfigData> remoteConfigData;
    // Values stay JSON values as the server sent them.
    std::map<std::string, platform::Json::Value> mapKeyValue;

    std::string GetEvent() const override { return "sc_remote_config"; }
    // NOTE: A payload without remoteConfigData has nothing to decode into: it does not fit.
    platform::Result<void> FromJson(platform::Json::Value const& object) override;
    // Decodes mapKeyValue into remoteConfigData and stores it. Fails with a format error, storing
    // nothing, when a value does not convert.
    void OnData() override;

    BOOST_DESCRIBE_CLASS(
        SCRemoteConfig, (SCMessageOf<SCRemoteConfig>), (remoteConfigData, mapKeyValue), (), ())
};

PLATFORM_REGISTER_SUBCLASS(SCMessage, SCRemoteConfig);

} // namespace Hublo
