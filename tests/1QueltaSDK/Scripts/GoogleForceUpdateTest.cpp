// The store update gate: every outcome of the check ends in ready.
#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"
#include "platform/core/Scenes.h"
#include "platform/services/Services.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

using platform::UpdateAvailability;
using platform::UpdateErrorCode;
using platform::UpdateStatus;

// Checks the store update gate by scripting the store's answers and watching the static ready
// flag. Each case builds a new engine, clears the flag, fills in the script and only then spawns
// the component, since the check runs from there. The flag is sampled before the answer, after the
// answer and after any update flow. A second test shows that the flag stays set when the component
// is gone.
TEST(GoogleForceUpdate, EveryOutcomeEndsReady)
{
    struct Case {
        char const* name;
        UpdateErrorCode infoError;
        UpdateAvailability availability;
        UpdateStatus flowStatus;
        bool flowStarts;
    };
    // In the first four rows no flow starts, so their flow status has no effect. The failed
    // request still carries UpdateAvailable, which shows that the error alone is enough to keep
    // the flow from starting.
    Case const cases[] = {
        { "no update", UpdateErrorCode::NoError, UpdateAvailability::UpdateNotAvailable,
            UpdateStatus::Installed, false },
        { "request failed", UpdateErrorCode::StoreNotFound, UpdateAvailability::UpdateAvailable,
            UpdateStatus::Installed, false },
        { "availability unknown", UpdateErrorCode::NoError, UpdateAvailability::Unknown,
            UpdateStatus::Installed, false },
        { "update in progress", UpdateErrorCode::NoError,
            UpdateAvailability::DeveloperTriggeredUpdateInProgress, UpdateStatus::Installed, false },
        { "update installed", UpdateErrorCode::NoError, UpdateAvailability::UpdateAvailable,
            UpdateStatus::Installed, true },
        { "update cancelled", UpdateErrorCode::NoError, UpdateAvailability::UpdateAvailable,
            UpdateStatus::Cancelled, true },
        { "update failed", UpdateErrorCode::NoError, UpdateAvailability::UpdateAvailable,
            UpdateStatus::Failed, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        // The flag is static and a new engine does not clear it, so it would still be true from
        // the previous case.
        GoogleForceUpdate::ready = false;
        auto& script = platform::Services::storeUpdate().script();
        script.infoError = c.infoError;
        script.availability = c.availability;
        script.flowStatus = c.flowStatus;
        // The samples fall at 0.1, 0.3 and 1.4 seconds. The answer is due at 0.2 and a flow ends
        // at about 1.2, so the samples lie before, between and after the two.
        script.infoSeconds = 0.2;
        script.flowSeconds = 1.0;

        harness.spawn<GoogleForceUpdate>();
        harness.stepSeconds(0.1);
        EXPECT_FALSE(GoogleForceUpdate::ready);
        harness.stepSeconds(0.2);
        // The flow, when there is one, holds the gate until it ends.
        EXPECT_EQ(GoogleForceUpdate::ready, !c.flowStarts);
        harness.stepSeconds(1.1);
        EXPECT_TRUE(GoogleForceUpdate::ready);
        auto const& calls = platform::Services::storeUpdate().calls();
        EXPECT_EQ(calls.count("startUpdate"), c.flowStarts ? 1 : 0);
        if (c.flowStarts) {
            EXPECT_EQ(calls.lastDetail("startUpdate"), "immediate, asset pack deletion not allowed");
        }
    }
}

TEST(GoogleForceUpdate, ReadyOutlivesTheBootScene)
{
    support::EngineHarness harness;
    GoogleForceUpdate::ready = false;
    harness.spawn<GoogleForceUpdate>();
    harness.stepSeconds(0.5);
    ASSERT_TRUE(GoogleForceUpdate::ready);
    // The new scene is empty, so it brings no copy of the component that could hide the removal of
    // the old one.
    harness.engine().sceneRegistry().add("GameScene", [] {});
    platform::Scenes::load("GameScene");
    harness.stepFrames(2);
    EXPECT_TRUE(platform::Component::findObjectsOfType<GoogleForceUpdate>().empty());
    EXPECT_TRUE(GoogleForceUpdate::ready);
}
