// AccountManager.h: the account data the SDK keeps in preferences: device id, push token, code, country.
#pragma once

#include <optional>
#include <string>

namespace Hublo {

// Each value is read from the preference store at most once per process and written through at
// every set.
class AccountManager {
public:
    static AccountManager& Instance();

    std::optional<std::string> DeviceId();
    void SetDeviceId(std::optional<std::string> value);
    std::optional<std::string> FcmToken();
    void SetFcmToken(std::optional<std::string> value);
    std::optional<std::string> Country();
    void SetCountry(std::optional<std::string> value);
    // -1 means no code.
    int Code();
    void SetCode(int value);

    // "ios" on the iPhone player, "android" everywhere else.
    std::string Platform() const;

    // Drops the one account, so that the next Instance() starts a new process's cache.
    static void ResetForTesting();

private:
    static constexpr char const* KeyDeviceId = "qsdk_key_device_id";
    static constexpr char const* KeyCode = "qsdk_key_code";
    static constexpr char const* KeyFcmToken = "qsdk_key_fcm_token";
    static constexpr char const* KeyCountry = "qsdk_key_country";

    static std::optional<std::string> ReadCached(std::optional<std::string>& cache, char const* key);
    static void WriteThrough(
        std::optional<std::string>& cache, char const* key, std::optional<std::string> value);

    std::optional<std::string> _deviceId;
    std::optional<std::string> _fcmToken;
    std::optional<std::string> _country;
    int _code { -1 };
};

} // namespace Hublo
