// CSInitSession.h: the client message "cs_init_session": who this device and account are.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"

#include <optional>
#include <string>

namespace Hublo {

class CSInitSession final : public CSMessageOf<CSInitSession> {
    PLATFORM_TYPE_NAME(CSInitSession, "Hublo.CSInitSession")

public:
    int code { 0 };
    std::optional<std::string> gameId;
    std::optional<std::string> deviceId;
    std::optional<std::string> platform;
    std::optional<std::string> appVersion;
    std::optional<std::string> deviceName;
    std::optional<std::string> deviceOS;
    std::optional<std::string> fcmToken;
    std::optional<std::string> deviceModel;
    int screenWidth { 0 };
    int screenHeight { 0 };
    int systemMemorySize { 0 };

    // Fills every field from the account and the device, in the order above.
    CSInitSession();
    // Leaves the fields empty, for a message read back from the queue file.
    explicit CSInitSession(detail::RecordBlank);

    std::string GetEvent() const override { return "cs_init_session"; }

    BOOST_DESCRIBE_CLASS(CSInitSession, (CSMessageOf<CSInitSession>),
        (code, gameId, deviceId, platform, appVersion, deviceName, deviceOS, fcmToken, deviceModel,
            screenWidth, screenHeight, systemMemorySize),
        (), ())
};

} // namespace Hublo
