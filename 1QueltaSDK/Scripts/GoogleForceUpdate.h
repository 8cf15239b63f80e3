// GoogleForceUpdate.h: holds the start of the game until the store's update check is over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Routine.h"
#include "platform/services/StoreUpdate.h"

// A plain boot-scene component. Every outcome of the check ends in ready: the gate delays the
// start, it never stops it.
class GoogleForceUpdate final : public platform::ComponentOf<GoogleForceUpdate> {
public:
    // Set once per process, never cleared: it outlives the boot scene.
    static inline bool ready { false };

protected:
    void onWake() override;

private:
    platform::Routine CheckForUpdate();
    platform::Routine StartImmediateUpdate(
        platform::AppUpdateInfo appUpdateInfoResult, platform::AppUpdateOptions appUpdateOptions);

    platform::StoreUpdate* appUpdateManager { nullptr }; // The process's store service; not owned.
};
