/*
 * Asks the store for an update when the component wakes and opens the ready gate once the answer,
 * or the update flow it leads to, is over. CheckForUpdate either opens the gate itself or hands
 * that duty to StartImmediateUpdate.
 */
#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"

#include "platform/core/Waits.h"
#include "platform/services/Services.h"

void GoogleForceUpdate::onWake()
{
    // Set before the routine starts, since both routines use the pointer.
    appUpdateManager = &platform::Services::storeUpdate();
    startRoutine(CheckForUpdate());
}

platform::Routine GoogleForceUpdate::CheckForUpdate()
{
    auto request = appUpdateManager->requestUpdateInfo();
    // NOTE: A named wait: GCC 12 destroys a lambda temporary inside co_await twice.
    platform::Until answered { [request] { return request.isDone(); } };
    co_await std::move(answered);
    if (request.isSuccessful()
        && request.info().availability == platform::UpdateAvailability::UpdateAvailable) {
        startRoutine(StartImmediateUpdate(
            request.info(), platform::AppUpdateOptions::immediate(platform::AssetPackDeletion::NotAllowed)));
        // Leaves without setting ready; otherwise the game would start under the running update
        // flow.
        co_return;
    }
    // A failed request also lands here, so a store error does not block the start.
    ready = true;
}

// Parameters are taken by value because the calling routine ends while this one still waits.
platform::Routine GoogleForceUpdate::StartImmediateUpdate(
    platform::AppUpdateInfo appUpdateInfoResult, platform::AppUpdateOptions appUpdateOptions)
{
    auto flow = appUpdateManager->startUpdate(appUpdateInfoResult, appUpdateOptions);
    platform::Until finished { [flow] { return flow.isDone(); } };
    co_await std::move(finished);
    // Installed, failed or cancelled: the game starts with what it has.
    ready = true;
}
