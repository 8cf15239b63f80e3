// ShowAdsResult.h: what the advertisement manager tells a caller about its request.
#pragma once

#include <cstdint>

namespace QueltaSDK::Advertising {

// Success means the show was requested, not that the advertisement appeared.
enum class ShowAdsResult : std::int32_t {
    OfferWallNotAvailable = 0,
    AdsNotAvailable = 1,
    RemovedInterstitial = 2,
    Success = 3
};

} // namespace QueltaSDK::Advertising
