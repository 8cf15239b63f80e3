// The mediation information text that the ad plugin hands over through the Android bridge.
#include "1QueltaSDK/MediationInfo/MediationInfo.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/Services.h"
#include "tests/fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto& bridge = platform::Services::androidBridge();
    // The bridge records every call; start each input afresh.
    bridge.reset();
    std::string const text(fuzz::text(data, size));
    bridge.setStaticString(platform::AndroidBridge::adsInformationClass, "GetAdsInformation", text);
    bridge.setStaticString(platform::AndroidBridge::adsInformationClass, "GetInterstitialInformation", text);
    (void)QueltaSDK::MediationInfo::GetAdsInformation();
    (void)QueltaSDK::MediationInfo::GetAvailableInterstitialInformation();
    return 0;
}
