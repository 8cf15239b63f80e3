/*
 * Plays the store's side of an in-app update from a script. Both request methods record the call,
 * make a request and hand ServiceDelivery a lambda that finishes it after the scripted seconds.
 * The lambda holds a copy of the request, and copies share one State, so the caller sees the
 * result through its own copy.
 */
#include "platform/services/StoreUpdate.h"

#include "platform/services/ServiceDelivery.h"

namespace platform {

AppUpdateInfoRequest::AppUpdateInfoRequest()
    : m_state(std::make_shared<State>())
{
}

void AppUpdateInfoRequest::finish(UpdateErrorCode error, AppUpdateInfo info) const
{
    m_state->error = error;
    // A failed request drops the scripted info and reads as Unknown with version code 0.
    m_state->info = error == UpdateErrorCode::NoError ? info : AppUpdateInfo {};
    m_state->done = true;
}

AppUpdateRequest::AppUpdateRequest()
    : m_state(std::make_shared<State>())
{
}

void AppUpdateRequest::finish(UpdateStatus status, UpdateErrorCode error) const
{
    // A flow that ends without a final status has failed.
    m_state->status = status == UpdateStatus::Pending ? UpdateStatus::Failed : status;
    m_state->error = error;
}

AppUpdateInfoRequest StoreUpdate::requestUpdateInfo()
{
    m_calls.record("requestUpdateInfo");
    AppUpdateInfoRequest request;
    AppUpdateInfo info { m_script.availability, m_script.availableVersionCode };
    // The answer is captured here, so a script changed afterwards affects later requests only.
    ServiceDelivery::deliver(m_script.infoSeconds,
        [request, error = m_script.infoError, info] { request.finish(error, info); });
    return request;
}

AppUpdateRequest StoreUpdate::startUpdate(AppUpdateInfo info, AppUpdateOptions options)
{
    m_calls.record("startUpdate",
        std::string(options.type == UpdateType::Immediate ? "immediate" : "flexible")
            + (options.assetPackDeletion == AssetPackDeletion::Allowed ? ", asset pack deletion allowed"
                                                                        : ", asset pack deletion not allowed"));
    AppUpdateRequest request;
    auto status = m_script.flowStatus;
    auto error = m_script.flowError;
    // The default script's UpdateNotAvailable therefore ends as Failed with InvalidRequest, though
    // its flowStatus is Installed.
    if (info.availability != UpdateAvailability::UpdateAvailable) {
        status = UpdateStatus::Failed;
        error = UpdateErrorCode::InvalidRequest;
    }
    ServiceDelivery::deliver(m_script.flowSeconds, [request, status, error] { request.finish(status, error); });
    return request;
}

void StoreUpdate::reset()
{
    m_script = StoreUpdateScript {};
    m_calls.clear();
}

} // namespace platform
