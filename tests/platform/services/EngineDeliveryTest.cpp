/*
 * Runs the services inside the engine harness to check that their answers follow the engine's
 * frames, restarts and screen. Helper components play the part of game code: one awaits store
 * requests in a routine, the other marks frames in a log it shares with the ad listeners. Answers
 * arrive only as the harness is stepped, so each test makes its request first and steps
 * afterwards.
 */
#include "platform/core/Component.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Waits for the store's answers the way the update gate does, noting where each wait ended.
class UpdateWaiter final : public ComponentOf<UpdateWaiter> {
public:
    std::vector<std::string> steps;

    Routine check()
    {
        auto& store = Services::storeUpdate();
        // Kept in a local because the result is read from the same handle after the wait.
        auto info = store.requestUpdateInfo();
        co_await info;
        steps.push_back("info " + std::to_string(static_cast<int>(info.info().availability)));
        // Uses the information from the finished request, so the first wait has to end before the
        // flow can start.
        auto flow = store.startUpdate(info.info(), AppUpdateOptions::immediate(AssetPackDeletion::NotAllowed));
        co_await flow;
        steps.push_back("flow " + std::to_string(static_cast<int>(flow.status())));
    }
};

// Notes the frame in which its per-frame callback saw an ad event already delivered.
class FrameProbe final : public ComponentOf<FrameProbe> {
public:
    std::vector<std::string>* log { nullptr };

protected:
    void onFrame(float) override
    {
        // Writes only after a new event entry, so quiet frames leave no mark and a run of frames
        // cannot fill the log.
        if (log && !log->empty() && log->back() != "frame")
            log->push_back("frame");
    }
};

} // namespace

TEST(EngineDelivery, AnswersArriveAtTheStartOfALaterFrameOfTheCurrentEngine)
{
    support::EngineHarness harness;
    auto& ads = Services::adMediation();
    std::vector<std::string> log;
    ads.rewardedVideoOpened().subscribe([&] { log.push_back("opened"); });
    ads.rewardedVideoRewarded().subscribe([&](RewardedPlacement const&) { log.push_back("rewarded"); });
    ads.rewardedVideoClosed().subscribe([&] { log.push_back("closed"); });
    harness.spawn<FrameProbe>().log = &log;

    harness.stepFrames(1);
    ads.showRewardedVideo("unlock_song_x");
    EXPECT_TRUE(log.empty());
    // Each event needs a frame of its own to give this log: two delivered together would share a
    // single "frame" entry.
    harness.stepSeconds(2.5);
    // Each event is handled at a frame's start, before that frame's per-frame callbacks.
    EXPECT_EQ(log, (std::vector<std::string> { "opened", "frame", "rewarded", "frame", "closed", "frame" }));
}

TEST(EngineDelivery, RoutineAwaitsStoreRequests)
{
    support::EngineHarness harness;
    Services::storeUpdate().script().availability = UpdateAvailability::UpdateAvailable;
    Services::storeUpdate().script().flowStatus = UpdateStatus::Cancelled;
    auto& waiter = harness.spawn<UpdateWaiter>();
    waiter.startRoutine(waiter.check());
    harness.stepFrames(1);
    // One frame starts the routine but does not finish the first request, so no step is noted yet.
    EXPECT_TRUE(waiter.steps.empty());
    harness.stepSeconds(2);
    // The numbers are enum values: 2 is the scripted UpdateAvailable and 3 the scripted Cancelled.
    EXPECT_EQ(waiter.steps, (std::vector<std::string> { "info 2", "flow 3" }));
}

TEST(EngineDelivery, RestartDropsListenersAndAnswersButKeepsScripts)
{
    support::EngineHarness harness;
    auto& ads = Services::adMediation();
    // The chosen policy counts as a script and outlives the restart, unlike a Services::reset(),
    // which puts the default policy values back.
    ASSERT_TRUE(ads.selectPolicy("closed before reward").ok());
    int opened = 0;
    ads.rewardedVideoOpened().subscribe([&] { ++opened; });
    ads.showRewardedVideo();
    // No frame has run since the ad was requested, so its events are still on their way when the
    // engine restarts. The ads reference stays usable across the restart.
    harness.restart();
    harness.stepSeconds(3);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(ads.rewardedVideoOpened().listenerCount(), 0u);
    EXPECT_FALSE(ads.isShowingAd());
    EXPECT_EQ(ads.policy().name, "closed before reward");
}

TEST(EngineDelivery, DeviceScreenIsTheEngineScreen)
{
    // With no engine running the size comes from the device profile; once an engine has run a
    // frame, it comes from the engine's screen.
    EXPECT_EQ(Services::deviceInfo().screenWidth(), DeviceProfile {}.screenWidth);
    support::EngineHarness harness;
    harness.backend().setScreenSize(640, 1136);
    harness.stepFrames(1);
    EXPECT_EQ(Services::deviceInfo().screenWidth(), 640);
    EXPECT_EQ(Services::deviceInfo().screenHeight(), 1136);
}
