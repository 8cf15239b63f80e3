// IronSourceManager.h: the SDK's front to ad mediation: rewarded videos, interstitials, banner, offerwall.
#pragma once

#include "1QueltaSDK/Scripts/Advertising/ShowAdsResult.h"
#include "1QueltaSDK/Scripts/Singleton/QSDK_PersistentSingleton.h"
#include "platform/core/ComponentOf.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace QueltaSDK::Advertising {

// Persistent: the first copy wins and survives scene loads. Reports every show and its outcome to
// the telemetry server and the attribution service, and keeps the banner hidden while a
// full-screen advertisement is up.
class IronSourceManager final : public platform::ComponentOf<IronSourceManager,
                                    Singleton::QSDK_PersistentSingleton<IronSourceManager>> {
public:
    using Callback = std::function<void()>;
    using ResultCallback = std::function<void(ShowAdsResult)>;

    // The game's one hook: pauses the home screen's music before an interstitial. While unset (no
    // home screen), the pause is skipped.
    static void SetPauseMusicHook(Callback hook);

    // The reward callback runs once the rewarded video closes after its reward, or once the
    // interstitial shown in its place closes; never when nothing could be shown.
    void ShowRewardedAds(Callback onRewardedComplete, ResultCallback showAdsResult = {},
        std::string where = {}, int level = 0, bool showRewardInstead = true);
    void ShowInterstitialAd(Callback onInterstitialClosed = {}, ResultCallback showAdsResult = {},
        std::string where = {}, int level = 0);
    void ShowOfferWall(ResultCallback result = {});
    bool IsRewardedVideoAvailable() const;
    bool IsInterstitialAdsAvailable() const;
    void SetRemoveInterstitialAds(int flag);
    // NOTE: Always false; neither show request consults the flag.
    bool IsRemovedInterstitialAds() const { return false; }

    // Settings of the scene component (content).
    void setGameId(std::string gameId) { m_gameId = std::move(gameId); }
    void setIronSourceKeyAndroid(std::string key) { m_ironSourceKeyAndroid = std::move(key); }
    void setIronSourceKeyIos(std::string key) { m_ironSourceKeyIos = std::move(key); }

protected:
    void onFirstFrame() override;
    void onApplicationPause(bool paused) override;

private:
    static constexpr char const* TAG = "[IRON_SOURCE]";
    static constexpr char const* AppsflyerVideoAdsTrackKey = "VIDEO";
    static constexpr char const* AppsflyerFullscreenAdsTrackKey = "FULLSCREEN";
    static constexpr char const* KeyRemovedInterstitialAds = "iron_source_manager_removed_interstitial_ads";

    static Callback& pauseMusicHook();

    void OnInterstitialOpenEvent();
    void OnInterstitialClosedEvent();
    void OnRewardedOpenEvent();
    void OnRewardedClosed();
    void OnRewardedCompleted();
    void OfferwallShowFailedEvent(std::string const& description);
    void OnOfferWallAvailableEvent(bool available);
    void AdsAppsFlyerOpenEventTracking(std::string const& type);
    void AdsAppsFlyerCompleteEventTracking(std::string const& type);

    std::string m_gameId { "-1" };
    std::string m_ironSourceKeyAndroid { "b4f07d12" };
    std::string m_ironSourceKeyIos { "3a1c9f04" };
    bool _isFinishVideo { false };
    bool _isShowingAds { false };
    bool _offerWallAvailable { false };
    std::optional<std::map<std::string, std::string>> _offerWallCustomParams;
    Callback _onRewardedComplete;
    Callback _onInterstitialClosed;
};

} // namespace QueltaSDK::Advertising
