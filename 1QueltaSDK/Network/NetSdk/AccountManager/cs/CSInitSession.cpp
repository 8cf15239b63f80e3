/*
 * Takes a snapshot of account and device when it is constructed: a device id or push token set
 * afterwards needs a new message. An account that has no code yet sends -1.
 */
#include "1QueltaSDK/Network/NetSdk/AccountManager/cs/CSInitSession.h"

#include "1QueltaSDK/Network/NetSdk/AccountManager/AccountManager.h"
#include "platform/core/Screen.h"
#include "platform/services/Services.h"

namespace Hublo {

CSInitSession::CSInitSession()
{
    auto& account = AccountManager::Instance();
    auto const& device = platform::Services::deviceInfo();
    code = account.Code();
    gameId = device.applicationIdentifier();
    deviceId = account.DeviceId();
    platform = account.Platform();
    appVersion = device.applicationVersion();
    deviceName = device.deviceName();
    deviceOS = device.operatingSystem();
    fcmToken = account.FcmToken();
    deviceModel = device.deviceModel();
    screenWidth = platform::Screen::width();
    screenHeight = platform::Screen::height();
    systemMemorySize = device.systemMemoryMegabytes();
}

// Asks neither the account nor the device; the base constructor still stamps clientTime.
CSInitSession::CSInitSession(detail::RecordBlank) { }

} // namespace Hublo
