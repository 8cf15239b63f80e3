// Services.h: the process-wide simulated outside services, and their reset between runs.
#pragma once

#include "platform/services/AdMediation.h"
#include "platform/services/Analytics.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/Attribution.h"
#include "platform/services/AudienceNetwork.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/StoreUpdate.h"

namespace platform {

// One instance of each service lives for the whole process, like the device it stands for. The
// references stay valid across resets, so callers may keep them.
//
// Resetting is explicit: the test harness (tests/support/EngineHarness) calls reset() when it is
// made and when it goes, and endRun() when it restarts its engine, so that no script,
// record, listener or answer on its way survives from one test into the next. Tests without the
// harness call reset() themselves.
class Services {
public:
    static DeviceInfo& deviceInfo();
    static AdMediation& adMediation();
    static Attribution& attribution();
    static PushMessaging& pushMessaging();
    static StoreUpdate& storeUpdate();
    static AndroidBridge& androidBridge();
    static Analytics& analytics();
    static AudienceNetwork& audienceNetwork();

    // Main thread. Default scripts, empty records, no listeners; answers still on their way are
    // dropped and the analytics workers joined. The delivery binding is kept.
    static void reset();
    // Main thread. For the program started again on the same device: listeners and answers on
    // their way go with the old run, scripts and records stay.
    static void endRun();
};

} // namespace platform
