#include "platform/services/Services.h"

#include "platform/services/ServiceDelivery.h"

namespace platform {

DeviceInfo& Services::deviceInfo()
{
    static DeviceInfo service;
    return service;
}

AdMediation& Services::adMediation()
{
    static AdMediation service;
    return service;
}

Attribution& Services::attribution()
{
    static Attribution service;
    return service;
}

PushMessaging& Services::pushMessaging()
{
    static PushMessaging service;
    return service;
}

StoreUpdate& Services::storeUpdate()
{
    static StoreUpdate service;
    return service;
}

AndroidBridge& Services::androidBridge()
{
    static AndroidBridge service;
    return service;
}

Analytics& Services::analytics()
{
    static Analytics service;
    return service;
}

AudienceNetwork& Services::audienceNetwork()
{
    static AudienceNetwork service;
    return service;
}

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
