#include "1QueltaSDK/Network/NetSdk/AccountManager/sc/SCRemoteConfig.h"

#include "1QueltaSDK/Network/NetSdk/QueltaRemoteConfig/RemoteConfigManager.h"
#include "1QueltaSDK/Network/NetSdk/RemoteConfig/DictionaryUtils.h"
#include "platform/core/Errors.h"

namespace Hublo {

platform::Result<void> SCRemoteConfig::FromJson(platform::Json::Value const& object)
{
    if (auto read = SCMessageOf<SCRemoteConfig>::FromJson(object); !read)
        return read;
    if (!remoteConfigData)
        return platform::fail("remoteConfigData is missing");
    return {};
}

void SCRemoteConfig::OnData()
{
    if (!remoteConfigData)
        throw platform::FormatError("sc_remote_config carries no remoteConfigData");
    // Decoded into a copy, so that a value that does not convert leaves nothing half stored.
    RemoteConfigData decoded = *remoteConfigData;
    DictionaryUtils::Decode(decoded, mapKeyValue);
    remoteConfigData = decoded;
    RemoteConfigManager::SetConfig(decoded);
}

} // namespace Hublo
