/*
 * Drives the ad mediation service through simulated time and checks which events it sends, in what
 * order and when. A test makes a ServiceTestLoop first, then fetches the service, subscribes a
 * probe and makes its calls; events arrive only as the loop advances, so expectations come in
 * pairs, before and after the wait. Several tests change the policy while others expect the
 * default one, so they rely on a new loop starting the service afresh.
 */
#include "ServiceTestLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using servicetest::ServiceTestLoop;

namespace {

// Appends every mediation event, with the loop's time, to one list.
struct EventProbe {
    std::vector<std::string> events;
    // Parallel to events: times[i] is the loop time at which events[i] arrived, unless a test
    // clears only one of the lists.
    std::vector<double> times;

    // Subscribe before the show call under test, or its events are missed. The callbacks keep this
    // probe's address and a reference to the loop, so a copy or a moved probe would not receive
    // anything itself, and both objects must stay alive while events can arrive.
    explicit EventProbe(ServiceTestLoop const& loop)
    {
        auto& ads = Services::adMediation();
        // Each subscription takes its own copy of this lambda, so the captures outlive the
        // constructor.
        auto add = [this, &loop](std::string name) {
            events.push_back(std::move(name));
            times.push_back(loop.now());
        };
        ads.interstitialOpened().subscribe([add] { add("interstitial opened"); });
        ads.interstitialClosed().subscribe([add] { add("interstitial closed"); });
        ads.rewardedVideoOpened().subscribe([add] { add("rewarded opened"); });
        ads.rewardedVideoRewarded().subscribe(
            [add](RewardedPlacement const& placement) { add("rewarded " + placement.placementName); });
        ads.rewardedVideoClosed().subscribe([add] { add("rewarded closed"); });
        ads.offerwallAvailabilityChanged().subscribe(
            [add](bool available) { add(available ? "offerwall available" : "offerwall unavailable"); });
        ads.offerwallShowFailed().subscribe(
            [add](MediationError const& error) { add("offerwall failed: " + error.description); });
    }
};

} // namespace

TEST(AdMediation, NamedPoliciesDecideWhatIsShownAndHowItEnds)
{
    using Events = std::vector<std::string>;
    // An empty list means the policy offers no ad of that kind, and the availability checks below
    // are derived from that.
    struct Case {
        char const* policy;
        Events rewarded; // After showRewardedVideo("unlock").
        Events interstitial; // After loadInterstitial(), a wait, and showInterstitial().
    };
    Case const cases[] = {
        { "default", { "rewarded opened", "rewarded unlock", "rewarded closed" },
            { "interstitial opened", "interstitial closed" } },
        { "none", {}, {} },
        { "interstitial only", {}, { "interstitial opened", "interstitial closed" } },
        { "closed before reward", { "rewarded opened", "rewarded closed" },
            { "interstitial opened", "interstitial closed" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.policy);
        ServiceTestLoop loop;
        auto& ads = Services::adMediation();
        ASSERT_TRUE(ads.selectPolicy(c.policy).ok());
        EventProbe probe(loop);

        EXPECT_EQ(ads.isRewardedVideoAvailable(), !c.rewarded.empty());
        ads.showRewardedVideo("unlock");
        // Nothing arrives inside the show call.
        EXPECT_TRUE(probe.events.empty());
        // Default timing ends an ad within 2 seconds, so 2.1 covers the whole run from open to
        // close.
        loop.seconds(2.1);
        EXPECT_EQ(probe.events, c.rewarded);
        EXPECT_FALSE(ads.isShowingAd());

        // Only the names are cleared, as this test does not look at times.
        probe.events.clear();
        ads.loadInterstitial();
        // Loading takes time too: readiness is asked for only after this wait.
        loop.seconds(1.1);
        EXPECT_EQ(ads.isInterstitialReady(), !c.interstitial.empty());
        ads.showInterstitial("time_180s");
        EXPECT_TRUE(probe.events.empty());
        loop.seconds(2.1);
        EXPECT_EQ(probe.events, c.interstitial);
        // A shown interstitial is used up until the next load.
        EXPECT_FALSE(ads.isInterstitialReady());
    }
}

TEST(AdMediation, RewardArrivesBeforeCloseEvenWithoutDelays)
{
    ServiceTestLoop loop;
    auto& ads = Services::adMediation();
    // With all three delays at zero the events fall due together, so only the service's own
    // ordering keeps the reward ahead of the close. They still wait for the next frame rather than
    // arriving inside the show call.
    ads.policy().openSeconds = 0;
    ads.policy().watchSeconds = 0;
    ads.policy().closeSeconds = 0;
    EventProbe probe(loop);
    // Without an argument the placement is "DefaultRewardedVideo", which the reward event then
    // carries.
    ads.showRewardedVideo();
    EXPECT_TRUE(probe.events.empty());
    loop.frame();
    EXPECT_EQ(probe.events,
        (std::vector<std::string> { "rewarded opened", "rewarded DefaultRewardedVideo", "rewarded closed" }));
}

TEST(AdMediation, DefaultTimingOpensRewardsAndClosesWithinTwoSeconds)
{
    ServiceTestLoop loop;
    EventProbe probe(loop);
    Services::adMediation().showRewardedVideo("x");
    loop.seconds(3);
    // An assertion that stops the test, since the lines below index three entries.
    ASSERT_EQ(probe.times.size(), 3u);
    EXPECT_GT(probe.times[0], 0);
    EXPECT_LT(probe.times[0], probe.times[1]);
    EXPECT_LT(probe.times[1], probe.times[2]);
    EXPECT_LE(probe.times[2], 2.0);
}

TEST(AdMediation, ShowWhileAnAdIsUpIsRecordedAndIgnored)
{
    ServiceTestLoop loop;
    auto& ads = Services::adMediation();
    EventProbe probe(loop);
    ads.showRewardedVideo("first");
    // Two frames leave the first ad still up, so the second call meets a busy service.
    loop.frames(2);
    EXPECT_TRUE(ads.isShowingAd());
    ads.showRewardedVideo("second");
    // Long enough for the first ad to end, so a second one that had been queued instead of dropped
    // would have begun to show up in the events.
    loop.seconds(3);
    EXPECT_EQ(
        probe.events, (std::vector<std::string> { "rewarded opened", "rewarded first", "rewarded closed" }));
    // The call log counts the ignored call as well: it records what was asked for, not what was
    // shown.
    EXPECT_EQ(ads.calls().count("showRewardedVideo"), 2);
}

TEST(AdMediation, UnknownPolicyNameIsRefusedAndTheCurrentPolicyKept)
{
    ServiceTestLoop loop;
    auto& ads = Services::adMediation();
    auto result = ads.selectPolicy("sometimes");
    ASSERT_FALSE(result.ok());
    // The refusal lists the valid names in quotes, so a mistyped policy can be corrected from the
    // message alone.
    EXPECT_NE(result.error().message.find("\"closed before reward\""), std::string::npos);
    EXPECT_EQ(ads.policy().name, "default");
    EXPECT_EQ(AdPolicy::names(),
        (std::vector<std::string> { "default", "none", "interstitial only", "closed before reward" }));
}

TEST(AdMediation, OfferwallReportsAvailabilityChangesAndFailedShows)
{
    ServiceTestLoop loop;
    auto& ads = Services::adMediation();
    EventProbe probe(loop);
    ads.showOfferwall();
    loop.seconds(1);
    // The second call changes nothing and must stay silent: the expected list holds "offerwall
    // available" once.
    ads.setOfferwallAvailable(true);
    ads.setOfferwallAvailable(true);
    loop.frame();
    EXPECT_TRUE(ads.isOfferwallAvailable());
    // This show succeeds, and the probe subscribes to no event for that, so the list does not
    // grow.
    ads.showOfferwall();
    loop.seconds(1);
    EXPECT_EQ(probe.events,
        (std::vector<std::string> { "offerwall failed: Offerwall is not available", "offerwall available" }));
}

TEST(AdMediation, AnAdIsOnScreenFromItsShowCallToItsClose)
{
    ServiceTestLoop loop;
    auto& ads = Services::adMediation();
    // Filled from inside the close callbacks, because the state at that moment cannot be seen once
    // the loop has returned.
    std::vector<bool> onScreenAtClose;
    ads.rewardedVideoClosed().subscribe([&] { onScreenAtClose.push_back(ads.adOnScreen().has_value()); });
    ads.interstitialClosed().subscribe([&] { onScreenAtClose.push_back(ads.adOnScreen().has_value()); });
    struct Case {
        char const* kind;
        char const* placement;
        std::function<void()> show;
    };
    // The interstitial and offerwall rows need their ads ready beforehand, or their show calls
    // would put nothing on screen.
    ads.loadInterstitial();
    ads.setOfferwallAvailable(true);
    loop.seconds(1.5);
    Case const cases[] {
        { "Rewarded video", "SkinUnlock", [&] { ads.showRewardedVideo("SkinUnlock"); } },
        { "Rewarded video", "DefaultRewardedVideo", [&] { ads.showRewardedVideo(); } },
        { "Interstitial", "Home", [&] { ads.showInterstitial("Home"); } },
        { "Offerwall", "", [&] { ads.showOfferwall(); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_FALSE(ads.adOnScreen());
        c.show();
        // Must hold before the optional is dereferenced below. It is set at once by the show call,
        // without a frame in between, unlike the events.
        ASSERT_TRUE(ads.adOnScreen());
        EXPECT_EQ(ads.adOnScreen()->kind, c.kind);
        EXPECT_EQ(ads.adOnScreen()->placement, c.placement);
        // Brackets the end of the ad: still up after 1.8 seconds, gone at 1.8 + 0.2 = 2.0. A
        // change to the default delays has to keep the total in that window for all the kinds in
        // the table.
        loop.seconds(1.8);
        EXPECT_TRUE(ads.adOnScreen());
        loop.seconds(0.2);
        EXPECT_FALSE(ads.adOnScreen());
        // Showing an interstitial uses it up, so one is loaded again and given time before the
        // next row.
        ads.loadInterstitial();
        loop.seconds(1.5);
    }
    // The closed events are heard while the ad is still up, as they come from it.
    EXPECT_EQ(onScreenAtClose, (std::vector<bool> { true, true, true }));
    // Nothing to show: nothing on screen.
    ads.setPolicy(*AdPolicy::named("none"));
    ads.showRewardedVideo();
    EXPECT_FALSE(ads.adOnScreen());
}

TEST(AdMediation, RecordsSetUpCallsAndKeepsTheirState)
{
    ServiceTestLoop loop;
    auto& ads = Services::adMediation();
    ads.init("b4f07d12");
    ads.validateIntegration();
    ads.loadBanner(BannerSize::Standard, BannerPosition::Top);
    ads.hideBanner();
    ads.setOfferwallCustomParameters({ { "code", "-1" }, { "gameId", "-1" } });
    ads.setClientSideCallbacks(ClientSideCallbacks::Off);
    ads.onApplicationPause(true);

    // Arguments are logged as one text: enum values in lower case and separated by a space,
    // parameters as key=value joined by commas. The whole log is compared in order, so a call
    // added above needs its entry here.
    std::vector<ServiceCall> expected {
        { "init", "b4f07d12" },
        { "validateIntegration", "" },
        { "loadBanner", "standard top" },
        { "hideBanner", "" },
        { "setOfferwallCustomParameters", "code=-1,gameId=-1" },
        { "setClientSideCallbacks", "off" },
        { "onApplicationPause", "true" },
    };
    EXPECT_EQ(ads.calls().all(), expected);
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_TRUE(ads.isBannerLoaded());
    // Hiding leaves the banner loaded, which is why displayBanner() below can bring it back
    // without another load.
    EXPECT_FALSE(ads.isBannerVisible());
    EXPECT_EQ(ads.bannerPosition(), BannerPosition::Top);
    EXPECT_EQ(ads.clientSideCallbacks(), ClientSideCallbacks::Off);
    EXPECT_TRUE(ads.isApplicationPaused());
    ads.displayBanner();
    EXPECT_TRUE(ads.isBannerVisible());
}
