// The telemetry front: switches, wire names and the advertisement show identifier.
#include "1QueltaSDK/Network/NetSdk/LogManager/LogManager.h"
#include "tests/1QueltaSDK/SdkHarness.h"

#include <gtest/gtest.h>

using platform::LogLevel;

// Each test drives the static log calls on a fresh harness, then reads back the JSON the session
// traced for each message class. The first follows one piece of shared state, the identifier made
// by a show and reused by later outcomes, through a spell with the switch off. The second pins the
// exact wire spelling of resource and level messages, then turns off one switch at a time to see
// the call replaced by a warning.
TEST(LogManager, AdsShowIdentifierTiesTheOutcomeToTheLastShow)
{
    sdktest::SdkHarness sdk;
    LogManager::UpdateLogAds(AdsStatus::Open);
    LogManager::LogAds(AdsType::Interstitial, "a", "s", "n", "w", 1);
    LogManager::LogAds(AdsType::RewardedVideo, "b", "s", "n", "w", 2);
    LogManager::UpdateLogAds(AdsStatus::Success);
    // Switched off: no new show, so the next outcome still names the second one.
    Hublo::LogConfig::LogAds = false;
    LogManager::LogAds(AdsType::RewardedVideo, "c", "s", "n", "w", 3);
    EXPECT_TRUE(sdk.log().contains(LogLevel::Warning, "Server Config Turn Off Log Ads"));
    // The switch is back on before the last outcome, so only the third show is held back: two
    // shows and three outcomes are traced.
    Hublo::LogConfig::LogAds = true;
    LogManager::UpdateLogAds(AdsStatus::Fail);

    auto const shows = sdktest::traced(sdk.log(), "Hublo.CSAdLog");
    auto const outcomes = sdktest::traced(sdk.log(), "Hublo.CSUpdateAdLog");
    ASSERT_EQ(shows.size(), 2u);
    ASSERT_EQ(outcomes.size(), 3u);
    // This outcome came before any show, so there was no identifier to repeat and the all-zero one
    // goes out.
    EXPECT_EQ(outcomes[0]["sessionId"], "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(outcomes[0]["status"], "Open");
    EXPECT_EQ(shows[1]["type"], "RewardedVideo");
    EXPECT_EQ(outcomes[1]["sessionId"], shows[1]["sessionId"]);
    EXPECT_NE(shows[0]["sessionId"], shows[1]["sessionId"]);
    EXPECT_EQ(outcomes[2]["sessionId"], shows[1]["sessionId"]);
}

TEST(LogManager, WireNamesAndSwitches)
{
    sdktest::SdkHarness sdk;
    LogManager::LogResource(
        "Earn", "Coin", "Chest_1", "Gold", 5, 2, 10, 15, std::map<std::string, std::string> { { "K", "V" } });
    // No detail at all goes out as null.
    LogManager::LogResource("Spend", "Coin", "Chest_1", "Gold", 5, 2, 15, 10, std::nullopt);
    auto const resources = sdktest::traced(sdk.log(), "Hublo.CSResourceLog");
    ASSERT_EQ(resources.size(), 2u);
    auto const& resource = resources[0];
    // Flow type, item type and item id are lowered on the wire, as "Chest_1" becomes "chest_1",
    // while the currency and the detail keys and values keep their case.
    EXPECT_EQ(resource["flowType"], "earn");
    EXPECT_EQ(resource["itemType"], "coin");
    EXPECT_EQ(resource["itemId"], "chest_1");
    EXPECT_EQ(resource["currency"], "Gold");
    EXPECT_EQ(resource["detail"], nlohmann::json({ { "K", "V" } }));
    EXPECT_TRUE(resources[1]["detail"].is_null());

    LogManager::LogLevel(3, LevelDifficulty::Start, 0, PassLevelStatus::FailAfterPassed, "");
    EXPECT_EQ(sdktest::traced(sdk.log(), "Hublo.CSLevelLog").at(0)["status"], "failafterpassed");

    struct Case {
        char const* warning;
        // Points at the process-wide switch itself, so the loop must set it back to true or the
        // following cases would run with it off.
        bool* flag;
        std::function<void()> call;
    };
    Case const cases[] = {
        { "Server Config Turn Off Log Level", &Hublo::LogConfig::LogLevel,
            [] { LogManager::LogLevel(1, LevelDifficulty::Finish, 0, PassLevelStatus::Pass, ""); } },
        { "Server Config Turn Off Log In-App", &Hublo::LogConfig::LogInApp,
            [] { LogManager::LogInApp("p", "t", "k", "USD", "1", "w", 1); } },
        { "Server Config Turn Off Log Resource", &Hublo::LogConfig::LogResource,
            [] { LogManager::LogResource("a", "b", "c", "d", 1, 1, 1, 1, std::nullopt); } },
        { "Server Config Turn Off Log Time Load Game", &Hublo::LogConfig::LogTimeLoadGame,
            [] { LogManager::LogTimeLoadGame(1200, 1); } },
        { "Server Config Turn Off Log Session Mode", &Hublo::LogConfig::LogSessionMode,
            [] { LogManager::LogSessionMode("m", 1, 2, 1, 1); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.warning);
        // Without this, entries left by an earlier case could decide the checks below.
        sdk.log().clear();
        *c.flag = false;
        c.call();
        *c.flag = true;
        EXPECT_TRUE(sdk.log().contains(LogLevel::Warning, c.warning));
        // A traced message opens with this coloured class name, so its absence shows that nothing
        // was sent besides the warning.
        EXPECT_FALSE(sdk.log().contains(LogLevel::Warning, "<color=#0092cc>Hublo."));
    }
}
