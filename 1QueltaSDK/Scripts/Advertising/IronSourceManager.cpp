/*
 * Runs full-screen advertisements, the banner and the offerwall through the mediation service and
 * logs how the full-screen ones end. The first frame starts the service, requests the first banner
 * and interstitial, and subscribes the event handlers. A full-screen request checks availability,
 * stores the caller's callback, hides the banner and asks for the show; the rest happens when the
 * open and close events come back. Both formats share _isShowingAds: open events set it, close
 * events clear it. Close events also bring the banner back and settle the stored callback.
 */
#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"

#include "1QueltaSDK/MediationInfo/MediationInfo.h"
#include "1QueltaSDK/Network/NetSdk/AccountManager/AccountManager.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/LogManager.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Ref.h"
#include "platform/services/Services.h"

#include <algorithm>
#include <cctype>

namespace QueltaSDK::Advertising {

namespace {

std::string lowered(std::string text)
{
    // std::tolower is undefined for a negative char, so each byte goes in as unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string tagged(std::string const& text)
{
    return "[IRON_SOURCE] " + text;
}

// The network record of a show, or none when the plugin has none or fails.
template <class Fetch> std::optional<AdsInformation> networkRecord(Fetch fetch)
{
    // The show has already been requested when this runs, so a failing lookup costs only the
    // details in the log. Exceptions derived from std::exception become an empty record; others
    // pass through.
    try {
        return fetch();
    } catch (std::exception const&) {
        platform::Log::error(tagged("Get Ads Information Failed"));
        return std::nullopt;
    }
}

// The member pointer picks the field, so one function serves Id, Detail and Name. A missing record
// and an empty field both give "unknown", which keeps blanks out of the log.
std::string orUnknown(
    std::optional<AdsInformation> const& record, std::string const& (AdsInformation::*member)() const)
{
    if (!record || ((*record).*member)().empty())
        return "unknown";
    return ((*record).*member)();
}

} // namespace

// A function-local static is built at its first use, so the hook can be set before a manager
// exists, whatever the order of static initialization.
IronSourceManager::Callback& IronSourceManager::pauseMusicHook()
{
    static Callback hook;
    return hook;
}

void IronSourceManager::SetPauseMusicHook(Callback hook)
{
    pauseMusicHook() = std::move(hook);
}

void IronSourceManager::onFirstFrame()
{
    auto& mediation = platform::Services::adMediation();
    mediation.init(m_ironSourceKeyAndroid);
    mediation.validateIntegration();
    mediation.loadBanner(platform::BannerSize::Standard, platform::BannerPosition::Top);
    // Only the first load happens here. Later ones are requested when an interstitial closes and
    // when a show request finds none ready.
    mediation.loadInterstitial();

    // Never unsubscribed: the manager lives as long as the process, but the handlers still test it.
    platform::Ref<IronSourceManager> self(*this);
    // Turns a handler without parameters into a subscriber. The Ref is resolved at each event, not
    // once at subscription.
    auto with = [self](void (IronSourceManager::*handler)()) {
        return [self, handler] {
            if (auto* manager = self.get())
                (manager->*handler)();
        };
    };
    mediation.interstitialOpened().subscribe(with(&IronSourceManager::OnInterstitialOpenEvent));
    mediation.interstitialClosed().subscribe(with(&IronSourceManager::OnInterstitialClosedEvent));
    mediation.rewardedVideoOpened().subscribe(with(&IronSourceManager::OnRewardedOpenEvent));
    mediation.rewardedVideoClosed().subscribe(with(&IronSourceManager::OnRewardedClosed));
    // Events with a payload need a lambda of their own. This one drops the placement: only the
    // fact of the reward counts.
    mediation.rewardedVideoRewarded().subscribe([self](platform::RewardedPlacement const&) {
        if (auto* manager = self.get())
            manager->OnRewardedCompleted();
    });
    mediation.offerwallShowFailed().subscribe([self](platform::MediationError const& error) {
        if (auto* manager = self.get())
            manager->OfferwallShowFailedEvent(error.description);
    });
    mediation.offerwallAvailabilityChanged().subscribe([self](bool available) {
        if (auto* manager = self.get())
            manager->OnOfferWallAvailableEvent(available);
    });

    _offerWallCustomParams = std::map<std::string, std::string> {
        { "code", std::to_string(Hublo::AccountManager::Instance().Code()) },
        { "gameId", m_gameId },
    };
    mediation.setOfferwallCustomParameters(*_offerWallCustomParams);
    mediation.setClientSideCallbacks(platform::ClientSideCallbacks::Off);
}

void IronSourceManager::onApplicationPause(bool paused)
{
    platform::Services::adMediation().onApplicationPause(paused);
}

void IronSourceManager::ShowRewardedAds(Callback onRewardedComplete, ResultCallback showAdsResult,
    std::string where, int level, bool showRewardInstead)
{
    auto& mediation = platform::Services::adMediation();
    if (IsRewardedVideoAvailable()) {
        _onRewardedComplete = std::move(onRewardedComplete);
        // Cleared for each show, so that a reward earned in an earlier video does not count for
        // one closed early.
        _isFinishVideo = false;
        mediation.hideBanner();
        mediation.showRewardedVideo();
        // True when an open event has come without its close, even one raised inside the show
        // call. The request then ends here, with no result callback and no log record.
        if (_isShowingAds)
            return;
        auto const record = networkRecord([] { return MediationInfo::GetAvailableAdsInformation(); });
        if (showAdsResult)
            showAdsResult(ShowAdsResult::Success);
        LogManager::LogAds(AdsType::RewardedVideo, orUnknown(record, &AdsInformation::Id),
            orUnknown(record, &AdsInformation::Detail), orUnknown(record, &AdsInformation::Name),
            std::move(where), level);
        return;
    }
    // The reward callback travels on as the interstitial's close callback, so here closing alone
    // earns the reward. The interstitial request also answers showAdsResult, with Success or
    // AdsNotAvailable.
    if (showRewardInstead) {
        platform::Log::info(tagged("Reward not available, show Interstitial instead"));
        ShowInterstitialAd(std::move(onRewardedComplete), std::move(showAdsResult), std::move(where), level);
        return;
    }
    if (showAdsResult)
        showAdsResult(ShowAdsResult::AdsNotAvailable);
}

void IronSourceManager::ShowInterstitialAd(
    Callback onInterstitialClosed, ResultCallback showAdsResult, std::string where, int level)
{
    auto& mediation = platform::Services::adMediation();
    if (IsInterstitialAdsAvailable()) {
        // Inside the availability test, so the music plays on when there is no interstitial to
        // show.
        if (auto const& pause = pauseMusicHook())
            pause();
        // NOTE: Stored before the show call, so that a mediation answering inside it still finds it.
        _onInterstitialClosed = std::move(onInterstitialClosed);
        mediation.hideBanner();
        mediation.showInterstitial();
        if (_isShowingAds)
            return;
        auto const record
            = networkRecord([] { return MediationInfo::GetAvailableInterstitialInformation(); });
        if (showAdsResult)
            showAdsResult(ShowAdsResult::Success);
        // The interstitial reports the network's name as its source, the rewarded video its detail.
        LogManager::LogAds(AdsType::Interstitial, orUnknown(record, &AdsInformation::Id),
            orUnknown(record, &AdsInformation::Name), orUnknown(record, &AdsInformation::Name),
            std::move(where), level);
        return;
    }
    // The caller gets its answer at once and does not wait for the load below, which only serves a
    // later request.
    if (showAdsResult)
        showAdsResult(ShowAdsResult::AdsNotAvailable);
    mediation.loadInterstitial();
}

// The result callback hears only of an unavailable offerwall. A show that is requested and then
// fails reaches OfferwallShowFailedEvent, which logs it. Availability starts as false and changes
// only through the service's event.
void IronSourceManager::ShowOfferWall(ResultCallback result)
{
    if (_offerWallAvailable) {
        platform::Services::adMediation().showOfferwall();
        return;
    }
    platform::Log::info(tagged("Offerwall not available"));
    if (result)
        result(ShowAdsResult::OfferWallNotAvailable);
}

bool IronSourceManager::IsRewardedVideoAvailable() const
{
    return platform::Services::adMediation().isRewardedVideoAvailable();
}

bool IronSourceManager::IsInterstitialAdsAvailable() const
{
    return platform::Services::adMediation().isInterstitialReady();
}

void IronSourceManager::SetRemoveInterstitialAds(int flag)
{
    platform::Preferences::setInt(KeyRemovedInterstitialAds, flag);
}

void IronSourceManager::OnInterstitialOpenEvent()
{
    AdsAppsFlyerOpenEventTracking(AppsflyerFullscreenAdsTrackKey);
    _isShowingAds = true;
}

void IronSourceManager::OnInterstitialClosedEvent()
{
    auto& mediation = platform::Services::adMediation();
    // The flag and the banner are settled before the callback runs, because the callback may
    // request another show. That show would otherwise take the old flag for its own, and its
    // hidden banner would be displayed again.
    _isShowingAds = false;
    mediation.loadInterstitial();
    mediation.displayBanner();
    AdsAppsFlyerCompleteEventTracking(AppsflyerFullscreenAdsTrackKey);
    // The callback stays stored after the call. The next interstitial request that finds one ready
    // replaces it, with an empty one if its caller gave none.
    if (_onInterstitialClosed)
        _onInterstitialClosed();
    LogManager::UpdateLogAds(AdsStatus::Success);
}

void IronSourceManager::OnRewardedOpenEvent()
{
    AdsAppsFlyerOpenEventTracking(AppsflyerVideoAdsTrackKey);
    _isShowingAds = true;
}

// Decides the outcome from _isFinishVideo, so the reward event has to arrive before the close.
// With it, the callback runs and the log says Success; without it, the callback is skipped and the
// log says Fail.
void IronSourceManager::OnRewardedClosed()
{
    _isShowingAds = false;
    platform::Services::adMediation().displayBanner();
    if (_isFinishVideo) {
        if (_onRewardedComplete)
            _onRewardedComplete();
        AdsAppsFlyerCompleteEventTracking(AppsflyerVideoAdsTrackKey);
        LogManager::UpdateLogAds(AdsStatus::Success);
    } else {
        LogManager::UpdateLogAds(AdsStatus::Fail);
    }
}

// Only notes the reward. The callback waits for the close, so the game resumes its work after the
// video has left the screen.
void IronSourceManager::OnRewardedCompleted()
{
    _isFinishVideo = true;
}

void IronSourceManager::OfferwallShowFailedEvent(std::string const& description)
{
    platform::Log::error(tagged(description));
}

void IronSourceManager::OnOfferWallAvailableEvent(bool available)
{
    _offerWallAvailable = available;
}

// The type appears twice: lowered in the event's name and unchanged in its value. "VIDEO" gives
// the event af_ad_opened_video with af_type "VIDEO".
void IronSourceManager::AdsAppsFlyerOpenEventTracking(std::string const& type)
{
    platform::Services::attribution().sendEvent("af_ad_opened_" + lowered(type), { { "af_type", type } });
}

void IronSourceManager::AdsAppsFlyerCompleteEventTracking(std::string const& type)
{
    platform::Services::attribution().sendEvent("af_ad_complete_" + lowered(type), { { "af_type", type } });
}

} // namespace QueltaSDK::Advertising
