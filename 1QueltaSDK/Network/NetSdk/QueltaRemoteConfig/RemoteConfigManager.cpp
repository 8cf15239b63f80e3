/*
 * Serves the configuration from a static cache, which the first Config call fills from preferences
 * or with defaults; SetConfig replaces the cached record and the stored text together.
 */
#include "1QueltaSDK/Network/NetSdk/QueltaRemoteConfig/RemoteConfigManager.h"

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/data/Json.h"

namespace Hublo {

RemoteConfigData const& RemoteConfigManager::Config()
{
    if (_remoteConfigData)
        return *_remoteConfigData;
    if (platform::Preferences::hasKey(REMOTE_CONFIG_KEY)) {
        // Reading goes into a local record, so a failed read, even one that had set some fields,
        // leaves the cache empty.
        RemoteConfigData stored;
        auto const read = platform::Json::read(platform::Preferences::getString(REMOTE_CONFIG_KEY), stored);
        if (read) {
            _remoteConfigData = stored;
            return *_remoteConfigData;
        }
        platform::Log::warning("RemoteConfigManager: stored configuration unreadable, reset to defaults: "
            + read.error().message);
    }
    _remoteConfigData = RemoteConfigData {};
    Store(*_remoteConfigData);
    return *_remoteConfigData;
}

void RemoteConfigManager::SetConfig(RemoteConfigData config)
{
    _remoteConfigData = config;
    Store(config);
}

void RemoteConfigManager::ResetCacheForTesting()
{
    // References returned by Config point into this cache and end here.
    _remoteConfigData.reset();
}

void RemoteConfigManager::Store(RemoteConfigData const& config)
{
    platform::Preferences::setString(REMOTE_CONFIG_KEY, platform::Json::write(config));
}

} // namespace Hublo
