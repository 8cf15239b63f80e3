/*
 * Plays the part of an ad service from an AdPolicy: the policy says what is available, how an ad
 * ends and how long each stage takes. The calls an app makes are recorded first, then change state
 * here or hand lambdas to ServiceDelivery, which later flip the flags and raise the events.
 * Interstitials and rewarded videos share one showing flag, so they exclude each other, while the
 * ad on screen is tracked separately and covers the offerwall too. The lambdas hold a plain
 * pointer to this object, which has to outlive those still pending.
 */
#include "platform/services/AdMediation.h"

#include "platform/services/ServiceDelivery.h"

namespace platform {

namespace {

// Counts a negative or NaN duration as zero, so that a sum of stages never puts a later event
// before an earlier one.
double span(double seconds)
{
    return seconds > 0 ? seconds : 0;
}

char const* flagText(bool flag)
{
    return flag ? "true" : "false";
}

} // namespace

void AdMediation::init(std::string appKey)
{
    m_calls.record("init", appKey);
    m_appKey = std::move(appKey);
    m_initialized = true;
    if (m_policy.offerwallAvailable)
        reportOfferwallAvailability(true, m_policy.offerwallAvailabilitySeconds);
}

void AdMediation::validateIntegration()
{
    m_calls.record("validateIntegration");
}

void AdMediation::loadBanner(BannerSize, BannerPosition position)
{
    m_calls.record("loadBanner", position == BannerPosition::Top ? "standard top" : "standard bottom");
    m_bannerLoaded = true;
    m_bannerVisible = true;
    m_bannerPosition = position;
}

void AdMediation::displayBanner()
{
    m_calls.record("displayBanner");
    m_bannerVisible = true;
}

void AdMediation::hideBanner()
{
    m_calls.record("hideBanner");
    m_bannerVisible = false;
}

void AdMediation::loadInterstitial()
{
    m_calls.record("loadInterstitial");
    if (!m_policy.interstitialLoads || m_interstitialReady)
        return;
    // With no delay the ad is ready before this call returns, so a check right after it already
    // succeeds.
    if (m_policy.interstitialLoadSeconds <= 0) {
        m_interstitialReady = true;
        return;
    }
    ServiceDelivery::deliver(m_policy.interstitialLoadSeconds, [this] { m_interstitialReady = true; });
}

bool AdMediation::isInterstitialReady()
{
    m_calls.record("isInterstitialReady");
    return m_interstitialReady;
}

void AdMediation::showInterstitial(std::string placementName)
{
    m_calls.record("showInterstitial", placementName);
    // A refused show is still recorded but raises no event.
    if (m_showing || !m_interstitialReady)
        return;
    // One load pays for one show; the next needs another loadInterstitial().
    m_interstitialReady = false;
    m_showing = true;
    // Due times only grow and answers due together run in delivery order: opened comes first.
    double opened = span(m_policy.openSeconds);
    // With open 1, watch 5 and close 0.5 seconds, opened is raised at 1 and closed at 6.5.
    double closed = opened + span(m_policy.watchSeconds) + span(m_policy.closeSeconds);
    ServiceDelivery::deliver(opened, [this] { m_interstitialOpened.raise(); });
    ServiceDelivery::deliver(closed, [this] {
        // Cleared before the event, so that a listener may show the next ad from inside it.
        m_showing = false;
        m_interstitialClosed.raise();
    });
    putOnScreen("Interstitial", std::move(placementName), closed);
}

bool AdMediation::isRewardedVideoAvailable()
{
    m_calls.record("isRewardedVideoAvailable");
    return m_policy.rewardedVideoAvailable;
}

void AdMediation::showRewardedVideo(std::string placementName)
{
    m_calls.record("showRewardedVideo", placementName);
    if (m_showing || !m_policy.rewardedVideoAvailable)
        return;
    m_showing = true;
    RewardedPlacement placement;
    // Listeners get the default name for an empty one, while the record above keeps what was
    // passed.
    placement.placementName = placementName.empty() ? std::string(defaultRewardedPlacement) : placementName;

    double opened = span(m_policy.openSeconds);
    double rewarded = opened + span(m_policy.watchSeconds);
    double closed = rewarded + span(m_policy.closeSeconds);
    ServiceDelivery::deliver(opened, [this] { m_rewardedVideoOpened.raise(); });
    // With open 1, watch 5 and close 0.5 seconds, the reward comes at 6 and closed at 6.5; without
    // a reward the watching time is left out and closed comes at 1.5.
    if (m_policy.rewardedEnd == RewardedEnd::Rewarded)
        ServiceDelivery::deliver(rewarded, [this, placement] { m_rewardedVideoRewarded.raise(placement); });
    else
        closed = opened + span(m_policy.closeSeconds);
    ServiceDelivery::deliver(closed, [this] {
        m_showing = false;
        m_rewardedVideoClosed.raise();
    });
    putOnScreen("Rewarded video", placement.placementName, closed);
}

bool AdMediation::isOfferwallAvailable()
{
    m_calls.record("isOfferwallAvailable");
    return m_offerwallAvailable;
}

void AdMediation::showOfferwall()
{
    m_calls.record("showOfferwall");
    // A shown offerwall raises no event of its own and leaves the showing flag alone.
    if (m_offerwallAvailable) {
        putOnScreen("Offerwall", {},
            span(m_policy.openSeconds) + span(m_policy.watchSeconds) + span(m_policy.closeSeconds));
        return;
    }
    ServiceDelivery::deliver(span(m_policy.openSeconds), [this] {
        m_offerwallShowFailed.raise(MediationError { 1, "Offerwall is not available" });
    });
}

void AdMediation::putOnScreen(std::string kind, std::string placement, double closeSeconds)
{
    m_onScreen = AdOnScreen { std::move(kind), std::move(placement) };
    // Numbers each showing: if ad 2 replaces ad 1 early, the removal due for ad 1 finds 2 in the
    // counter and leaves ad 2 in place.
    std::uint64_t const shown = ++m_onScreenCount;
    // Delivered after the closed event due at the same time, so that it is gone when that is heard.
    ServiceDelivery::deliver(closeSeconds, [this, shown] {
        if (shown == m_onScreenCount)
            m_onScreen.reset();
    });
}

void AdMediation::setOfferwallCustomParameters(std::map<std::string, std::string> parameters)
{
    std::string detail;
    // The map yields its keys in sorted order, so equal parameters give the same record, such as
    // "a=1,b=2".
    for (auto const& [key, value] : parameters)
        detail += (detail.empty() ? "" : ",") + key + "=" + value;
    m_calls.record("setOfferwallCustomParameters", detail);
    m_offerwallParameters = std::move(parameters);
}

void AdMediation::setClientSideCallbacks(ClientSideCallbacks setting)
{
    m_calls.record("setClientSideCallbacks", setting == ClientSideCallbacks::On ? "on" : "off");
    m_clientSideCallbacks = setting;
}

void AdMediation::onApplicationPause(bool paused)
{
    m_calls.record("onApplicationPause", flagText(paused));
    m_applicationPaused = paused;
}

Result<void> AdMediation::selectPolicy(std::string_view name)
{
    auto policy = AdPolicy::named(name);
    // An unknown name leaves the current policy in force.
    if (!policy)
        return policy.error();
    m_policy = std::move(policy).value();
    return {};
}

void AdMediation::setOfferwallAvailable(bool available)
{
    // Kept in the policy too, so that a later init() reports the same answer.
    m_policy.offerwallAvailable = available;
    reportOfferwallAvailability(available, 0);
}

void AdMediation::reportOfferwallAvailability(bool available, double delaySeconds)
{
    // The comparison waits until delivery, so two pending reports of the same value raise one
    // event.
    ServiceDelivery::deliver(delaySeconds, [this, available] {
        // The service reports changes, not repeats.
        if (m_offerwallAvailable == available)
            return;
        m_offerwallAvailable = available;
        m_offerwallAvailabilityChanged.raise(available);
    });
}

void AdMediation::reset()
{
    // Listeners go too: they belong to objects of the run that is over.
    *this = AdMediation {};
}

// Unlike reset(), keeps the policy, the recorded calls and the loaded state; only listeners and
// the ad in progress go.
void AdMediation::endRun()
{
    // An ad left on screen ended with the program; its close will never come.
    m_showing = false;
    m_onScreen.reset();
    m_interstitialOpened.clear();
    m_interstitialClosed.clear();
    m_rewardedVideoOpened.clear();
    m_rewardedVideoRewarded.clear();
    m_rewardedVideoClosed.clear();
    m_offerwallAvailabilityChanged.clear();
    m_offerwallShowFailed.clear();
}

} // namespace platform
