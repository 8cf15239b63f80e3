// MediationInfo.h: reads the mediation state that the SDK's Android plugin reports per ad type.
#pragma once

#include "1QueltaSDK/MediationInfo/AdsInformation.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

namespace QueltaSDK {

// Nothing is cached: every query asks the plugin again.
class MediationInfo {
public:
    // The JSON description of one network's placement; every member may be absent.
    class IS_instancesConfig {
    public:
        std::optional<std::string> demandGroupName;
        std::optional<std::vector<std::optional<std::string>>> instances;
        BOOST_DESCRIBE_CLASS(IS_instancesConfig, (), (demandGroupName, instances), (), ())
    };
    class IS_instancesMap {
    public:
        std::optional<std::vector<std::optional<IS_instancesConfig>>> rewardedVideo;
        std::optional<std::vector<std::optional<IS_instancesConfig>>> interstitial;
        BOOST_DESCRIBE_CLASS(IS_instancesMap, (), (rewardedVideo, interstitial), (), ())
    };
    class IS_controllerConfig {
    public:
        std::optional<IS_instancesMap> instancesMap;
        BOOST_DESCRIBE_CLASS(IS_controllerConfig, (), (instancesMap), (), ())
    };
    class AdsInfoJsonObject {
    public:
        std::optional<std::string> placementId;
        std::optional<std::string> PlacementId;
        std::optional<std::string> adUnitId;
        std::optional<std::string> zoneId;
        std::optional<std::string> unitId;
        std::optional<IS_controllerConfig> controllerConfig;
        BOOST_DESCRIBE_CLASS(AdsInfoJsonObject, (),
            (placementId, PlacementId, adUnitId, zoneId, unitId, controllerConfig), (), ())
    };

    // Rewarded-video networks, in the plugin's order; none when the plugin reports nothing.
    static std::optional<std::vector<AdsInformation>> GetAdsInformation();
    static std::optional<std::vector<AdsInformation>> GetInterstitialInformation();
    // The first available record, or none.
    static std::optional<AdsInformation> GetAvailableAdsInformation();
    static std::optional<AdsInformation> GetAvailableInterstitialInformation();

private:
    enum class Side { RewardedVideo, Interstitial };

    static std::optional<std::string> GetAdsInformationString();
    static std::optional<std::string> GetInterstitialInformationString();
    static std::optional<std::string> CallPlugin(char const* function);
    static std::optional<std::vector<AdsInformation>> Read(std::optional<std::string> const& text, Side side);
    static std::optional<AdsInformation> FirstAvailable(std::optional<std::vector<AdsInformation>> records);
};

} // namespace QueltaSDK
