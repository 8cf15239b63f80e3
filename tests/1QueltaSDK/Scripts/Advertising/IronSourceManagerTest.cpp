// The advertisement manager's flows on the simulated mediation, with their logs and attribution.
#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "platform/core/Preferences.h"
#include "tests/1QueltaSDK/SdkHarness.h"
#include "tests/support/SocketPeer.h"

#include <gtest/gtest.h>

using namespace QueltaSDK::Advertising;
using platform::LogLevel;

namespace {

// Runs the advertisement manager against simulated mediation and checks what comes back:
// callbacks, banner state, attribution events and the traced log messages. The fixture owns the
// engine harness and the counters that its callbacks write to, so a test requests an ad, then
// steps the engine to let opening, reward and closing play out. The show result arrives inside the
// request itself, while the reward and the final outcome need engine time. Settings on the
// simulated services go in before the manager is created, because its start-up already initialises
// mediation and loads ads.
class AdFlow : public ::testing::Test {
protected:
    // Policy first: it applies to requests made after it is set, the start-up's loads included.
    void start(platform::AdPolicy policy = {})
    {
        mediation().setPolicy(std::move(policy));
        IronSourceManager::SetPauseMusicHook([this] { ++musicPauses; });
        // This call brings the manager up, so the policy and the music hook must already be in
        // place.
        manager = &QueltaSDK::Singleton::QSDK_PersistentSingleton<IronSourceManager>::Instance();
        sdk.engine().stepSeconds(1.5); // First frame, and the interstitial has loaded.
    }
    // The hook is static and captures this fixture. Left set, it would point at a destroyed object
    // once the test is over.
    void TearDown() override { IronSourceManager::SetPauseMusicHook({}); }

    static platform::AdMediation& mediation() { return platform::Services::adMediation(); }
    static std::vector<platform::AttributionEvent> const& attribution()
    {
        return platform::Services::attribution().events();
    }

    sdktest::SdkHarness sdk;
    IronSourceManager* manager { nullptr };
    int musicPauses { 0 };
    int rewards { 0 };
    std::vector<ShowAdsResult> results;
    // Counts payouts instead of recording a flag, so a reward paid twice would show as 2.
    IronSourceManager::Callback reward()
    {
        return [this] { ++rewards; };
    }
    IronSourceManager::ResultCallback result()
    {
        return [this](ShowAdsResult r) { results.push_back(r); };
    }
};

// An unknown name is reported as a failure at the lookup, not as a puzzling result later in the
// flow.
platform::AdPolicy policy(std::string_view name)
{
    auto named = platform::AdPolicy::named(name);
    EXPECT_TRUE(named);
    return *named;
}

} // namespace

TEST_F(AdFlow, StartUpInitialisesMediationOnce)
{
    start();
    EXPECT_EQ(mediation().appKey(), "b4f07d12");
    EXPECT_EQ(mediation().bannerPosition(), platform::BannerPosition::Top);
    EXPECT_EQ(mediation().clientSideCallbacks(), platform::ClientSideCallbacks::Off);
    auto const expected = std::map<std::string, std::string> { { "code", "-1" }, { "gameId", "-1" } };
    EXPECT_EQ(mediation().offerwallCustomParameters(), expected);
    auto const names = mediation().calls().names();
    // Guards the begin() + 4 below, which needs at least four recorded calls. Only the first four
    // are compared, so later calls do not matter here.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
        (std::vector<std::string> { "init", "validateIntegration", "loadBanner", "loadInterstitial" }));

    sdk.engine().pause(true);
    EXPECT_TRUE(mediation().isApplicationPaused());
}

TEST_F(AdFlow, RewardedVideoWatchedToItsReward)
{
    start();
    manager->ShowRewardedAds(reward(), result(), "unlock_char_3", 59);
    // No frame has been stepped since the request, so Success means that the video was put up, not
    // that it was watched. The reward count is still 0 at this point.
    EXPECT_EQ(results, std::vector<ShowAdsResult> { ShowAdsResult::Success });
    EXPECT_FALSE(mediation().isBannerVisible());
    auto const logs = sdktest::traced(sdk.log(), "Hublo.CSAdLog");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["type"], "RewardedVideo");
    EXPECT_EQ(logs[0]["adId"], "rewarded_default");
    // For a rewarded video this field is itself JSON text holding the placement. For an
    // interstitial it is the plain network name.
    EXPECT_EQ(logs[0]["adSource"], R"({"placementId":"rewarded_default"})");
    EXPECT_EQ(logs[0]["adName"], "SimulatedNetwork");
    EXPECT_EQ(logs[0]["adWhere"], "unlock_char_3");
    EXPECT_EQ(logs[0]["level"], 59);
    EXPECT_EQ(rewards, 0);

    // Three seconds cover the rest of the ad: its opening, its reward and its close, after which
    // the banner is back.
    sdk.engine().stepSeconds(3);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(mediation().isBannerVisible());
    std::vector<platform::AttributionEvent> const expected {
        { "af_ad_opened_video", { { "af_type", "VIDEO" } } },
        { "af_ad_complete_video", { { "af_type", "VIDEO" } } },
    };
    EXPECT_EQ(attribution(), expected);
    auto const outcomes = sdktest::traced(sdk.log(), "Hublo.CSUpdateAdLog");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0]["status"], "Success");
    // The session id ties the outcome to the earlier record of the same ad, so both messages must
    // carry the same one.
    EXPECT_EQ(outcomes[0]["sessionId"], logs[0]["sessionId"]);
    // The music hook belongs to the interstitial path; a rewarded video leaves it alone.
    EXPECT_EQ(musicPauses, 0);
}

TEST_F(AdFlow, RewardedVideoClosedBeforeItsReward)
{
    start(policy("closed before reward"));
    manager->ShowRewardedAds(reward(), result(), "unlock_note_1", 90);
    sdk.engine().stepSeconds(3);
    EXPECT_EQ(rewards, 0);
    // The video did open, so its opened event stands. Without the reward there is no completed
    // event, and the outcome is logged as Fail.
    ASSERT_EQ(attribution().size(), 1u);
    EXPECT_EQ(attribution()[0].name, "af_ad_opened_video");
    auto const outcomes = sdktest::traced(sdk.log(), "Hublo.CSUpdateAdLog");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0]["status"], "Fail");
}

TEST_F(AdFlow, InterstitialInPlaceOfAMissingRewardedVideo)
{
    start(policy("interstitial only"));
    manager->ShowRewardedAds(reward(), result(), "unlock_song_x", 12);
    EXPECT_TRUE(
        sdk.log().contains(LogLevel::Info, "[IRON_SOURCE] Reward not available, show Interstitial instead"));
    // Checked before any stepping, so the music is paused as part of the request and not when the
    // ad closes.
    EXPECT_EQ(musicPauses, 1);
    EXPECT_EQ(results, std::vector<ShowAdsResult> { ShowAdsResult::Success });
    auto const logs = sdktest::traced(sdk.log(), "Hublo.CSAdLog");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["type"], "Interstitial");
    EXPECT_EQ(logs[0]["adId"], "interstitial_default");
    EXPECT_EQ(logs[0]["adSource"], "SimulatedNetwork");

    sdk.engine().stepSeconds(3);
    EXPECT_EQ(rewards, 1);
    ASSERT_EQ(attribution().size(), 2u);
    EXPECT_EQ(attribution()[1].name, "af_ad_complete_fullscreen");
    EXPECT_EQ(sdktest::traced(sdk.log(), "Hublo.CSUpdateAdLog").at(0)["status"], "Success");
    // A fresh interstitial is asked for after each one closes.
    EXPECT_EQ(mediation().calls().count("loadInterstitial"), 2);
}

TEST_F(AdFlow, NothingToShow)
{
    // The load count is the expected value. Start-up asks for one interstitial; when one may stand
    // in for the video, the failed request asks for another, giving 2. With rewarded only it stays
    // at 1.
    struct Case {
        char const* name;
        bool showRewardInstead;
        int interstitialLoads;
    };
    for (auto const& c :
        { Case { "interstitial asked for instead", true, 2 }, Case { "rewarded only", false, 1 } }) {
        SCOPED_TRACE(c.name);
        // A new engine for each case resets the simulated services, so the call counts start from
        // zero. The policy has to be set after this line or the reset would drop it.
        sdktest::SdkHarness fresh;
        // These belong to the fixture and outlive the loop body, so the first case's result would
        // otherwise be counted in the second.
        results.clear();
        rewards = 0;
        mediation().setPolicy(policy("none"));
        auto& ads = QueltaSDK::Singleton::QSDK_PersistentSingleton<IronSourceManager>::Instance();
        fresh.engine().stepSeconds(1.5);
        ads.ShowRewardedAds(reward(), result(), "unlock_effect_2", 106, c.showRewardInstead);
        fresh.engine().stepSeconds(3);
        EXPECT_EQ(results, std::vector<ShowAdsResult> { ShowAdsResult::AdsNotAvailable });
        EXPECT_EQ(mediation().calls().count("loadInterstitial"), c.interstitialLoads);
        EXPECT_EQ(rewards, 0);
        // No ad was shown, so no ad record may be written either.
        EXPECT_TRUE(sdktest::traced(fresh.log(), "Hublo.CSAdLog").empty());
    }
}

TEST_F(AdFlow, RequestWhileAnAdIsUpReplacesTheCallbackOnly)
{
    start();
    manager->ShowRewardedAds(reward(), result(), "first", 1);
    sdk.engine().stepSeconds(0.7); // Opened, not yet rewarded.
    int secondRewards = 0;
    // The second request still reaches mediation, hence two show calls, but it yields neither a
    // result nor an ad record. All it changes is who is paid: the reward of the video already up
    // goes to the newer callback.
    manager->ShowRewardedAds([&] { ++secondRewards; }, result(), "second", 2);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(sdktest::traced(sdk.log(), "Hublo.CSAdLog").size(), 1u);
    EXPECT_EQ(mediation().calls().count("showRewardedVideo"), 2);
    sdk.engine().stepSeconds(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(secondRewards, 1);
}

TEST_F(AdFlow, NoNetworkRecordLogsUnknown)
{
    // Removes the ad information that the Android side would return. It is set before start() so
    // that no part of the flow sees a record.
    platform::Services::androidBridge().setStaticString(
        platform::AndroidBridge::adsInformationClass, "GetAdsInformation", std::nullopt);
    start();
    manager->ShowRewardedAds(reward(), result(), "w", 1);
    auto const logs = sdktest::traced(sdk.log(), "Hublo.CSAdLog");
    ASSERT_EQ(logs.size(), 1u);
    // All three fields fall back to the same word, and the record is still written.
    for (auto const* key : { "adId", "adSource", "adName" })
        EXPECT_EQ(logs[0][key], "unknown") << key;
}

TEST_F(AdFlow, OfferwallAndTheRemoveFlag)
{
    start();
    manager->ShowOfferWall(result());
    EXPECT_TRUE(sdk.log().contains(LogLevel::Info, "[IRON_SOURCE] Offerwall not available"));
    EXPECT_EQ(results, std::vector<ShowAdsResult> { ShowAdsResult::OfferWallNotAvailable });

    // Once the service reports an offerwall, it is shown and the callback stays silent.
    mediation().setOfferwallAvailable(true);
    sdk.engine().stepSeconds(0.5);
    // Drops the earlier OfferWallNotAvailable, so that an empty list below speaks for the second
    // call alone.
    results.clear();
    manager->ShowOfferWall(result());
    EXPECT_EQ(mediation().calls().count("showOfferwall"), 1);
    EXPECT_TRUE(results.empty());

    manager->SetRemoveInterstitialAds(1);
    EXPECT_EQ(platform::Preferences::getInt("iron_source_manager_removed_interstitial_ads"), 1);
    EXPECT_FALSE(manager->IsRemovedInterstitialAds());
}

TEST_F(AdFlow, LogsReachTheServer)
{
    support::SocketPeer peer;
    // The address must be set before the network component is spawned, and the harness clears it
    // again for the next test.
    NetMonobehavior::SetServerUrl(peer.url());
    sdk.engine().spawn<NetMonobehavior>();
    // The socket works on its own thread in real time, so simulated seconds alone would not bring
    // the connection up. stepUntil alternates frames with short sleeps and gives up after ten
    // seconds.
    ASSERT_TRUE(sdk.stepUntil([] { return Hublo::NetManager::Instance().IsOnline(); }));
    start();
    manager->ShowRewardedAds(reward(), result(), "unlock_char_0", 56);
    // The outcome is the last message of the flow, so once it has arrived the record of the shown
    // ad can be counted as well.
    ASSERT_TRUE(sdk.stepUntil([&] { return !peer.events("cs_update_ad_log").empty(); }));
    auto const shown = peer.events("cs_ad_log");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args[0]["adWhere"], "unlock_char_0");
    auto const outcome = peer.events("cs_update_ad_log")[0].args[0];
    EXPECT_EQ(outcome["status"], "Success");
    EXPECT_EQ(outcome["sessionId"], shown[0].args[0]["sessionId"]);
    EXPECT_EQ(rewards, 1);
}
