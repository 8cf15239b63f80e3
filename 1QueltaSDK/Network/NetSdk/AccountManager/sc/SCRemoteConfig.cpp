#include "1QueltaSDK/Network/NetSdk/AccountManager/sc/SCRemoteConfig.h"

#include "1QueltaSDK/Network/NetSdk/QueltaRemoteConfig/RemoteConfigManager.h"
#include "1QueltaSDK/Network/NetSdk/RemoteConfig/DictionaryUtils.h"
#include "platform/core/Errors.h"

namespace Hublo {

void SCRemoteConfig::OnData()
{
    // NOTE: Without the record there is nothing to decode into; that payload does not fit.
    if (!remoteConfigData)
        throw platform::FormatError("sc_remote_config carries no remoteConfigData");
    // Decoded into a copy, so that a value that does not convert leaves nothing half stored.
    RemoteConfigData decoded = *remoteConfigData;
    DictionaryUtils::Decode(decoded, mapKeyValue);
    remoteConfigData = decoded;
    RemoteConfigManager::SetConfig(decoded);
}

} // namespace Hublo
