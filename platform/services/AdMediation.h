// AdMediation.h: the simulated ad-mediation service: banner, interstitial, rewarded video and offerwall.
#pragma once

#include "platform/core/Result.h"
#include "platform/services/AdPolicy.h"
#include "platform/services/ServiceCalls.h"
#include "platform/services/ServiceEvent.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class BannerSize { Standard }; // 320 × 50 points.
enum class BannerPosition { Top, Bottom };
enum class ClientSideCallbacks { Off, On };

// What a rewarded video paid out, as its rewarded event reports it.
struct RewardedPlacement {
    std::string placementName; // The name given to the show call, or "DefaultRewardedVideo".
    std::string rewardName { "Virtual Item" };
    int rewardAmount { 1 };
};

// What covers the screen while an advertisement is up, as far as a window can show it.
struct AdOnScreen {
    std::string kind; // "Rewarded video", "Interstitial" or "Offerwall".
    std::string placement; // As given to the show call; empty for the default.
};

struct MediationError {
    int code { 0 };
    std::string description;
};

// Every event reaches its listeners on the main thread in a later frame than the call that caused
// it (never inside a show call), in the order opened, rewarded, closed. The policy decides what is
// available and how long each step takes.
class AdMediation {
public:
    inline static constexpr std::string_view defaultRewardedPlacement { "DefaultRewardedVideo" };

    void init(std::string appKey);
    void validateIntegration();
    // Loaded banners are shown at once, as the real service does.
    void loadBanner(BannerSize size, BannerPosition position);
    void displayBanner();
    void hideBanner();

    void loadInterstitial();
    bool isInterstitialReady();
    // Shows the ready interstitial; without one, or while another ad is up, nothing happens.
    void showInterstitial(std::string placementName = {});

    bool isRewardedVideoAvailable();
    // Shows a rewarded video; when none is available, or while another ad is up, nothing happens.
    void showRewardedVideo(std::string placementName = {});

    bool isOfferwallAvailable();
    // Without an offerwall the show-failed event follows.
    void showOfferwall();
    void setOfferwallCustomParameters(std::map<std::string, std::string> parameters);

    void setClientSideCallbacks(ClientSideCallbacks setting);
    // The application went to the background (true) or came back (false).
    void onApplicationPause(bool paused);

    // Events.
    ServiceEvent<>& interstitialOpened() { return m_interstitialOpened; }
    ServiceEvent<>& interstitialClosed() { return m_interstitialClosed; }
    ServiceEvent<>& rewardedVideoOpened() { return m_rewardedVideoOpened; }
    ServiceEvent<RewardedPlacement const&>& rewardedVideoRewarded() { return m_rewardedVideoRewarded; }
    ServiceEvent<>& rewardedVideoClosed() { return m_rewardedVideoClosed; }
    ServiceEvent<bool>& offerwallAvailabilityChanged() { return m_offerwallAvailabilityChanged; }
    ServiceEvent<MediationError const&>& offerwallShowFailed() { return m_offerwallShowFailed; }

    // State, for tests.
    bool isInitialized() const { return m_initialized; }
    std::string const& appKey() const { return m_appKey; }
    bool isBannerLoaded() const { return m_bannerLoaded; }
    bool isBannerVisible() const { return m_bannerLoaded && m_bannerVisible; }
    BannerPosition bannerPosition() const { return m_bannerPosition; }
    // An ad is on screen: from its show call to its closed event.
    bool isShowingAd() const { return m_showing; }
    // The ad on screen: an interstitial or a rewarded video while isShowingAd(), an offerwall for
    // the policy's open, watch and close times (it has no events of its own to mark its end).
    std::optional<AdOnScreen> const& adOnScreen() const { return m_onScreen; }
    std::map<std::string, std::string> const& offerwallCustomParameters() const
    {
        return m_offerwallParameters;
    }
    ClientSideCallbacks clientSideCallbacks() const { return m_clientSideCallbacks; }
    bool isApplicationPaused() const { return m_applicationPaused; }

    // Scripting. The policy applies to requests made after it is set.
    AdPolicy& policy() { return m_policy; }
    void setPolicy(AdPolicy policy) { m_policy = std::move(policy); }
    // A runner's option: one of AdPolicy::names().
    [[nodiscard]] Result<void> selectPolicy(std::string_view name);
    // Reports a change of offerwall availability (in a later frame), as the service would.
    void setOfferwallAvailable(bool available);
    ServiceCalls const& calls() const { return m_calls; }
    // The default policy, nothing loaded, no listeners, the record cleared.
    void reset();
    // The program ended: listeners go, and an ad left on screen is gone; policy and record stay.
    void endRun();

private:
    void reportOfferwallAvailability(bool available, double delaySeconds);
    // The ad stays on screen until the answer delivered closeSeconds on (unless another took its place).
    void putOnScreen(std::string kind, std::string placement, double closeSeconds);

    AdPolicy m_policy;
    ServiceCalls m_calls;

    ServiceEvent<> m_interstitialOpened;
    ServiceEvent<> m_interstitialClosed;
    ServiceEvent<> m_rewardedVideoOpened;
    ServiceEvent<RewardedPlacement const&> m_rewardedVideoRewarded;
    ServiceEvent<> m_rewardedVideoClosed;
    ServiceEvent<bool> m_offerwallAvailabilityChanged;
    ServiceEvent<MediationError const&> m_offerwallShowFailed;

    std::string m_appKey;
    std::map<std::string, std::string> m_offerwallParameters;
    BannerPosition m_bannerPosition { BannerPosition::Bottom };
    ClientSideCallbacks m_clientSideCallbacks { ClientSideCallbacks::On };
    bool m_initialized { false };
    bool m_bannerLoaded { false };
    bool m_bannerVisible { false };
    bool m_interstitialReady { false };
    bool m_showing { false };
    bool m_offerwallAvailable { false };
    bool m_applicationPaused { false };
    std::optional<AdOnScreen> m_onScreen;
    std::uint64_t m_onScreenCount { 0 };
};

} // namespace platform
