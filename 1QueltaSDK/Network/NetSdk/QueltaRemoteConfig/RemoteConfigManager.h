// RemoteConfigManager.h: the remote configuration, cached for the process and kept in preferences.
#pragma once

#include "1QueltaSDK/Network/NetSdk/QueltaRemoteConfig/RemoteConfigData.h"

#include <optional>

namespace Hublo {

class RemoteConfigManager {
public:
    // The cached record; on first read the stored one, or a new default record written back
    // when none is stored or the stored text does not read.
    static RemoteConfigData const& Config();
    // Caches the record and writes it to the preference store at once.
    static void SetConfig(RemoteConfigData config);

    // Forgets the cached record, so that the next read goes to the store (a new process).
    static void ResetCacheForTesting();

private:
    static constexpr char const* REMOTE_CONFIG_KEY = "quelta_sc_remote_config";

    static void Store(RemoteConfigData const& config);

    static inline std::optional<RemoteConfigData> _remoteConfigData;
};

} // namespace Hublo
