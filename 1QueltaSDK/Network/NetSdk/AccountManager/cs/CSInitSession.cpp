#include "1QueltaSDK/Network/NetSdk/AccountManager/cs/CSInitSession.h"

#include "1QueltaSDK/Network/NetSdk/AccountManager/AccountManager.h"
#include "platform/core/Screen.h"
#include "platform/services/DeviceInfo.h"

namespace Hublo {

CSInitSession::CSInitSession()
{
    auto& account = AccountManager::Instance();
    code = account.Code();
    gameId = platform::DeviceInfo::applicationIdentifier();
    deviceId = account.DeviceId();
    platform = account.Platform();
    appVersion = platform::DeviceInfo::applicationVersion();
    deviceName = platform::DeviceInfo::deviceName();
    deviceOS = platform::DeviceInfo::operatingSystem();
    fcmToken = account.FcmToken();
    deviceModel = platform::DeviceInfo::deviceModel();
    screenWidth = platform::Screen::width();
    screenHeight = platform::Screen::height();
    systemMemorySize = platform::DeviceInfo::systemMemorySize();
}

CSInitSession::CSInitSession(detail::RecordBlank)
{
}

} // namespace Hublo
