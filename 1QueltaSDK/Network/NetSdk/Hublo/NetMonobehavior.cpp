/*
 * Connects the telemetry session on the component's first frame and separately asks the platform
 * for the advertising identifier, which goes to AccountManager when the answer comes. The address
 * comes from one process-wide override slot, with the build's macro as the fallback when that slot
 * is empty.
 */
#include "1QueltaSDK/Network/NetSdk/Hublo/NetMonobehavior.h"

#include "1QueltaSDK/Network/NetSdk/AccountManager/AccountManager.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/NetManager.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

#ifndef RHYTHM_TELEMETRY_URL
#define RHYTHM_TELEMETRY_URL "http://127.0.0.1:12244/publish/"
#endif

std::string& NetMonobehavior::overrideUrl()
{
    // Being local to the function, the string is constructed on first call, so it is usable even
    // from another file's static initialiser.
    static std::string url;
    return url;
}

std::string NetMonobehavior::ServerUrl()
{
    auto const& url = overrideUrl();
    return url.empty() ? std::string(RHYTHM_TELEMETRY_URL) : url;
}

void NetMonobehavior::SetServerUrl(std::string url)
{
    overrideUrl() = std::move(url);
}

void NetMonobehavior::onFirstFrame()
{
    platform::Log::info("Start Connect With: " + m_uri);
    Hublo::NetManager::Instance().Start(m_uri);
    // Only stored here: NetManager's own request sends the init message when it answers.
    (void)platform::Services::deviceInfo().requestAdvertisingIdentifier(
        [](std::string advertisingId, bool, std::string) {
            Hublo::AccountManager::Instance().SetDeviceId(advertisingId);
        });
}
