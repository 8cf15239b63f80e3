#include "platform/services/Services.h"

#include "platform/services/ServiceDelivery.h"

namespace platform {

namespace {

    // Made on first use and kept until the process ends, like the device itself.
    template <class Service>
    Service& instance()
    {
        static Service service;
        return service;
    }

} // namespace

DeviceInfo& Services::deviceInfo() { return instance<DeviceInfo>(); }
AdMediation& Services::adMediation() { return instance<AdMediation>(); }
Attribution& Services::attribution() { return instance<Attribution>(); }
PushMessaging& Services::pushMessaging() { return instance<PushMessaging>(); }
StoreUpdate& Services::storeUpdate() { return instance<StoreUpdate>(); }
AndroidBridge& Services::androidBridge() { return instance<AndroidBridge>(); }
Analytics& Services::analytics() { return instance<Analytics>(); }
AudienceNetwork& Services::audienceNetwork() { return instance<AudienceNetwork>(); }

void Services::reset()
{
    // Answers first: none may reach a service midway through its reset.
    ServiceDelivery::cancelPending();
    deviceInfo().reset();
    adMediation().reset();
    attribution().reset();
    pushMessaging().reset();
    storeUpdate().reset();
    androidBridge().reset();
    analytics().reset();
    audienceNetwork().reset();
}

void Services::endRun()
{
    ServiceDelivery::cancelPending();
    analytics().joinWorkers();
    adMediation().endRun();
    pushMessaging().endRun();
}

} // namespace platform
