// AdPolicy.h: the script that decides what the simulated ad mediation offers and how its ads end.
#pragma once

#include "platform/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How a rewarded video that was shown ends.
enum class RewardedEnd { Rewarded, ClosedBeforeReward };

// Times are seconds of engine time, counted from the step before (the show call for openSeconds).
struct AdPolicy {
    std::string name { "default" };
    bool rewardedVideoAvailable { true };
    RewardedEnd rewardedEnd { RewardedEnd::Rewarded };
    bool interstitialLoads { true }; // A load request ends with an interstitial ready.
    double interstitialLoadSeconds { 1.0 }; // From the load request until ready; 0 or less: at once.
    double openSeconds { 0.5 }; // From the show call to the opened event.
    double watchSeconds { 1.0 }; // From opened to the reward (a rewarded video) or to the end (an interstitial).
    double closeSeconds { 0.4 }; // From the reward or the end to the closed event.
    bool offerwallAvailable { false }; // Reported once after initialisation when true.
    double offerwallAvailabilitySeconds { 1.0 }; // From initialisation to that report.

    // The policies a runner can name: "default" (everything available, rewarded videos watched to
    // their reward, all within two seconds), "none" (nothing to show), "interstitial only" (no
    // rewarded video) and "closed before reward" (rewarded videos closed before their reward).
    [[nodiscard]] static Result<AdPolicy> named(std::string_view name);
    static std::vector<std::string> names();
};

} // namespace platform
