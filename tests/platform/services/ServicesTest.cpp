/*
 * Checks that Services::reset() puts the services back to their defaults, and that attribution
 * keeps its events in the order they were sent. The services are shared through static accessors,
 * so the loop resets them both when it is built and when it is destroyed, to keep one test's state
 * out of the next.
 */
#include "ServiceTestLoop.h"

#include <gtest/gtest.h>

using namespace platform;
using servicetest::ServiceTestLoop;

TEST(Services, ResetDropsScriptsRecordsListenersAndAnswersOnTheirWay)
{
    ServiceTestLoop loop;
    auto& ads = Services::adMediation();
    int events = 0;
    ads.rewardedVideoOpened().subscribe([&] { ++events; });
    ads.policy().openSeconds = 0.1;
    ads.showRewardedVideo();
    Services::attribution().sendEvent("af_ad_opened_video", { { "af_type", "VIDEO" } });
    Services::deviceInfo().profile().deviceName = "changed";
    Services::audienceNetwork().initialize();
    ASSERT_TRUE(Services::audienceNetwork().isInitialized());
    // Still waiting when the reset comes; the frames after it must not finish it.
    auto check = Services::analytics().checkAndFixDependencies();

    // References taken earlier stay valid: the reset changes the services' state, and the checks
    // below read it through the same ads reference.
    Services::reset();
    // Goes well past the 0.1 s opening delay, giving anything still on its way time to arrive.
    loop.seconds(3);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(check.isDone());
    EXPECT_EQ(ads.rewardedVideoOpened().listenerCount(), 0u);
    EXPECT_FALSE(ads.isShowingAd());
    EXPECT_EQ(ads.policy().openSeconds, AdPolicy {}.openSeconds);
    EXPECT_TRUE(ads.calls().all().empty());
    EXPECT_TRUE(Services::attribution().events().empty());
    EXPECT_EQ(Services::deviceInfo().deviceName(), DeviceProfile {}.deviceName);
    EXPECT_FALSE(Services::audienceNetwork().isInitialized());
}

TEST(Attribution, RecordsNamedEventsWithTheirValues)
{
    ServiceTestLoop loop;
    auto& attribution = Services::attribution();
    attribution.sendEvent("af_ad_opened_video", { { "af_type", "VIDEO" } });
    attribution.sendEvent("af_ad_complete_video", { { "af_type", "VIDEO" } });
    ASSERT_EQ(attribution.events().size(), 2u);
    EXPECT_EQ(attribution.events()[1], (AttributionEvent { "af_ad_complete_video", { { "af_type", "VIDEO" } } }));
}
