#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"

#include "platform/core/Waits.h"
#include "platform/services/Services.h"

void GoogleForceUpdate::onWake()
{
    appUpdateManager = &platform::Services::storeUpdate();
    startRoutine(CheckForUpdate());
}

platform::Routine GoogleForceUpdate::CheckForUpdate()
{
    auto request = appUpdateManager->requestUpdateInfo();
    co_await platform::Until { [request] { return request.isDone(); } };
    if (request.isSuccessful() && request.info().availability == platform::UpdateAvailability::UpdateAvailable) {
        startRoutine(StartImmediateUpdate(request.info(),
            platform::AppUpdateOptions::immediate(platform::AssetPackDeletion::NotAllowed)));
        co_return;
    }
    ready = true;
}

platform::Routine GoogleForceUpdate::StartImmediateUpdate(platform::AppUpdateInfo appUpdateInfoResult,
    platform::AppUpdateOptions appUpdateOptions)
{
    auto flow = appUpdateManager->startUpdate(appUpdateInfoResult, appUpdateOptions);
    co_await platform::Until { [flow] { return flow.isDone(); } };
    // Installed, failed or cancelled: the game starts with what it has.
    ready = true;
}
