// DeviceInfo.h: what the program may learn about the device and the installed application, simulated.
#pragma once

#include "platform/services/ServiceCalls.h"
#include "platform/services/SystemLanguage.h"

#include <functional>
#include <string>

namespace platform {

// What the program runs as. Only the iPhone player reports itself as "ios".
enum class PlayerPlatform { Android, IPhonePlayer, Desktop };

// The simulated device. Every field is a plain value that tests and runners set as they need.
struct DeviceProfile {
    std::string applicationVersion { "1.0.0" }; // The application's version string.
    std::string applicationIdentifier { "com.quelta.rhythm" }; // The package identifier.
    PlayerPlatform player { PlayerPlatform::Android };
    std::string deviceName { "Simulated Phone" }; // The user-visible name.
    std::string deviceModel { "Simulated Model 1" };
    std::string operatingSystem { "Android OS 13 / API-33" }; // Name and version, as the device says it.
    int systemMemoryMegabytes { 4096 };
    SystemLanguage systemLanguage { SystemLanguage::English };
    // Pixels, used only while no engine runs: the running engine's screen is the one truth.
    int screenWidth { 1080 };
    int screenHeight { 1920 };

    // The answer to the advertising-identifier request.
    struct AdvertisingIdentifier {
        bool supported { true }; // False: the request is refused at once and nothing is answered.
        std::string identifier { "6f1d2a3b-4c5d-4e6f-8a9b-0c1d2e3f4a5b" };
        bool trackingEnabled { true };
        std::string error; // Empty when the device found the identifier.
        double delaySeconds { 0.1 }; // Engine time from the request to the answer.
    } advertising;
};

class DeviceInfo {
public:
    using AdvertisingIdentifierCallback
        = std::function<void(std::string identifier, bool trackingEnabled, std::string error)>;

    std::string const& applicationVersion() const { return m_profile.applicationVersion; }
    std::string const& applicationIdentifier() const { return m_profile.applicationIdentifier; }
    PlayerPlatform player() const { return m_profile.player; }
    // "ios" for the iPhone player, "android" for everything else.
    std::string platformName() const;
    std::string const& deviceName() const { return m_profile.deviceName; }
    std::string const& deviceModel() const { return m_profile.deviceModel; }
    std::string const& operatingSystem() const { return m_profile.operatingSystem; }
    int systemMemoryMegabytes() const { return m_profile.systemMemoryMegabytes; }
    SystemLanguage systemLanguage() const { return m_profile.systemLanguage; }
    // The current engine's screen in pixels (the profile's size while no engine runs).
    int screenWidth() const;
    int screenHeight() const;

    // Asks for the advertising identifier. Returns false, and never calls back, when the device
    // cannot serve the request; otherwise the callback runs once on the main thread in a later frame.
    [[nodiscard]] bool requestAdvertisingIdentifier(AdvertisingIdentifierCallback callback);

    // Scripting.
    DeviceProfile& profile() { return m_profile; }
    ServiceCalls const& calls() const { return m_calls; }
    // Back to the default profile, with the record cleared.
    void reset();

private:
    DeviceProfile m_profile;
    ServiceCalls m_calls;
};

} // namespace platform
