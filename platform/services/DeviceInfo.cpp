/*
 * Answers device questions from a profile that tests can edit, except that a running engine's
 * screen size wins over the profile's. The identifier request is refused at once or answered
 * through ServiceDelivery.
 */
#include "platform/services/DeviceInfo.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/services/ServiceDelivery.h"

namespace platform {

std::string DeviceInfo::platformName() const
{
    return m_profile.player == PlayerPlatform::IPhonePlayer ? "ios" : "android";
}

int DeviceInfo::screenWidth() const { return Engine::current() ? Screen::width() : m_profile.screenWidth; }

int DeviceInfo::screenHeight() const { return Engine::current() ? Screen::height() : m_profile.screenHeight; }

bool DeviceInfo::requestAdvertisingIdentifier(AdvertisingIdentifierCallback callback)
{
    m_calls.record("requestAdvertisingIdentifier");
    // A copy, so profile edits made while the answer is on its way do not change it.
    auto answer = m_profile.advertising;
    if (!answer.supported)
        return false;
    ServiceDelivery::deliver(answer.delaySeconds, [answer, callback = std::move(callback)] {
        if (callback)
            callback(answer.identifier, answer.trackingEnabled, answer.error);
    });
    return true;
}

void DeviceInfo::reset()
{
    m_profile = DeviceProfile {};
    m_calls.clear();
}

} // namespace platform
