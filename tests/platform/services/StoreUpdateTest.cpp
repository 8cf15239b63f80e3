/*
 * Checks the two steps of a store update: an information request, then a flow started with that
 * information. Each step returns a handle that is pending at first and ends after some frames with
 * the result set in the store's script. The script is filled in before the call, and the request
 * has to be done before its information goes to startUpdate().
 */
#include "ServiceTestLoop.h"

#include <gtest/gtest.h>

using namespace platform;
using servicetest::ServiceTestLoop;

TEST(StoreUpdate, InformationRequestEndsAsScripted)
{
    struct Case {
        char const* name;
        UpdateErrorCode error;
        UpdateAvailability availability;
        bool successful;
        UpdateAvailability reported;
    };
    // The last two columns matter for the failed request: its information says Unknown although
    // the script says UpdateAvailable. The availability of a request therefore means something
    // only when isSuccessful() is true.
    constexpr Case cases[] = {
        { "unknown", UpdateErrorCode::NoError, UpdateAvailability::Unknown, true, UpdateAvailability::Unknown },
        { "not available", UpdateErrorCode::NoError, UpdateAvailability::UpdateNotAvailable, true,
            UpdateAvailability::UpdateNotAvailable },
        { "available", UpdateErrorCode::NoError, UpdateAvailability::UpdateAvailable, true,
            UpdateAvailability::UpdateAvailable },
        { "in progress", UpdateErrorCode::NoError, UpdateAvailability::DeveloperTriggeredUpdateInProgress, true,
            UpdateAvailability::DeveloperTriggeredUpdateInProgress },
        { "store missing", UpdateErrorCode::StoreNotFound, UpdateAvailability::UpdateAvailable, false,
            UpdateAvailability::Unknown },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceTestLoop loop;
        auto& store = Services::storeUpdate();
        store.script().infoError = c.error;
        store.script().availability = c.availability;
        auto request = store.requestUpdateInfo();
        EXPECT_FALSE(request.isDone());
        // Stops one frame short of the scripted delay, where the request must still be pending.
        // The two frames that follow reach the due time and leave one to spare, because the clock
        // is a sum of rounded 1/60 s steps.
        loop.seconds(store.script().infoSeconds - ServiceTestLoop::frameSeconds);
        EXPECT_FALSE(request.isDone());
        loop.frames(2);
        ASSERT_TRUE(request.isDone());
        EXPECT_EQ(request.isSuccessful(), c.successful);
        EXPECT_EQ(request.error(), c.error);
        EXPECT_EQ(request.info().availability, c.reported);
    }
}

TEST(StoreUpdate, UpdateFlowEndsWithItsFinalStatus)
{
    struct Case {
        char const* name;
        UpdateAvailability availability;
        UpdateStatus scripted;
        UpdateStatus status;
    };
    // The scripted status holds only if there is an update: in the last case the script says
    // Installed, but the flow ends as Failed because none is available.
    constexpr Case cases[] = {
        { "installed", UpdateAvailability::UpdateAvailable, UpdateStatus::Installed, UpdateStatus::Installed },
        { "cancelled by the user", UpdateAvailability::UpdateAvailable, UpdateStatus::Cancelled,
            UpdateStatus::Cancelled },
        { "failed", UpdateAvailability::UpdateAvailable, UpdateStatus::Failed, UpdateStatus::Failed },
        { "nothing to update", UpdateAvailability::UpdateNotAvailable, UpdateStatus::Installed,
            UpdateStatus::Failed },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceTestLoop loop;
        auto& store = Services::storeUpdate();
        store.script().availability = c.availability;
        store.script().flowStatus = c.scripted;
        auto info = store.requestUpdateInfo();
        // Lets the request finish, since its information is read on the next line.
        loop.seconds(1);
        auto flow = store.startUpdate(info.info(), AppUpdateOptions::immediate(AssetPackDeletion::NotAllowed));
        EXPECT_FALSE(flow.isDone());
        // 1.1 s comes to 66 frames, within which the flow has to end.
        loop.seconds(1.1);
        ASSERT_TRUE(flow.isDone());
        EXPECT_EQ(flow.status(), c.status);
        // The record puts both options into words, so a change to either one shows here.
        EXPECT_EQ(store.calls().lastDetail("startUpdate"), "immediate, asset pack deletion not allowed");
    }
}
