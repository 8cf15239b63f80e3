/*
 * Builds the fixed list of ad policies anew for a lookup, matches names exactly, case included,
 * and answers an unknown name with an error that lists the known ones.
 */
#include "platform/services/AdPolicy.h"

namespace platform {

namespace {

    std::vector<AdPolicy> policies()
    {
        // The member defaults already form the "default" policy; the others start from them and
        // override what differs.
        AdPolicy standard;

        AdPolicy none;
        none.name = "none";
        none.rewardedVideoAvailable = false;
        none.interstitialLoads = false;

        AdPolicy interstitialOnly;
        interstitialOnly.name = "interstitial only";
        interstitialOnly.rewardedVideoAvailable = false;

        AdPolicy closedBeforeReward;
        closedBeforeReward.name = "closed before reward";
        closedBeforeReward.rewardedEnd = RewardedEnd::ClosedBeforeReward;

        return { standard, none, interstitialOnly, closedBeforeReward };
    }

} // namespace

Result<AdPolicy> AdPolicy::named(std::string_view name)
{
    for (auto& policy : policies()) {
        if (policy.name == name)
            return policy;
    }
    std::string known;
    // The first name gets no comma, giving "default", "none" and so on.
    for (auto const& policy : policies())
        known += (known.empty() ? "\"" : ", \"") + policy.name + "\"";
    return fail("Unknown ad policy \"" + std::string(name) + "\"; known policies: " + known);
}

std::vector<std::string> AdPolicy::names()
{
    std::vector<std::string> names;
    for (auto const& policy : policies())
        names.push_back(policy.name);
    return names;
}

} // namespace platform
