// StoreUpdate.h: the simulated store's in-app update service: update information and the update flow.
#pragma once

#include "platform/core/CustomWait.h"
#include "platform/services/ServiceCalls.h"

#include <memory>
#include <string>

namespace platform {

enum class UpdateAvailability {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    DeveloperTriggeredUpdateInProgress = 3,
};

// Why a request failed; NoError when it did not.
enum class UpdateErrorCode {
    NoError = 0,
    ApiNotAvailable, // The store's update service is missing on this device.
    StoreNotFound, // The application was not installed through the store.
    InvalidRequest,
    InstallUnavailable,
    InstallNotAllowed,
    InternalError,
};

enum class UpdateType { Immediate, Flexible };
enum class AssetPackDeletion { NotAllowed, Allowed };

struct AppUpdateOptions {
    UpdateType type { UpdateType::Immediate };
    AssetPackDeletion assetPackDeletion { AssetPackDeletion::NotAllowed };

    static AppUpdateOptions immediate(AssetPackDeletion deletion) { return { UpdateType::Immediate, deletion }; }
};

struct AppUpdateInfo {
    UpdateAvailability availability { UpdateAvailability::Unknown };
    int availableVersionCode { 0 };
};

// How the update flow ended.
enum class UpdateStatus { Pending, Installed, Failed, Cancelled };

// The asynchronous update-information request. Copies share one request; isDone() turns true on
// the main thread in a later frame. A routine waits for it with `co_await request;`.
class AppUpdateInfoRequest : public CustomWait {
public:
    AppUpdateInfoRequest();
    bool keepWaiting() override { return !isDone(); }
    bool isDone() const { return m_state->done; }
    bool isSuccessful() const { return m_state->done && m_state->error == UpdateErrorCode::NoError; }
    UpdateErrorCode error() const { return m_state->error; }
    // Meaningful once done and successful.
    AppUpdateInfo const& info() const { return m_state->info; }

    // The service's side.
    void finish(UpdateErrorCode error, AppUpdateInfo info) const;

private:
    struct State {
        bool done { false };
        UpdateErrorCode error { UpdateErrorCode::NoError };
        AppUpdateInfo info;
    };
    std::shared_ptr<State> m_state;
};

// The asynchronous update flow: done with a final status. Awaitable like the information request.
class AppUpdateRequest : public CustomWait {
public:
    AppUpdateRequest();
    bool keepWaiting() override { return !isDone(); }
    bool isDone() const { return m_state->status != UpdateStatus::Pending; }
    UpdateStatus status() const { return m_state->status; }
    UpdateErrorCode error() const { return m_state->error; }

    // The service's side.
    void finish(UpdateStatus status, UpdateErrorCode error) const;

private:
    struct State {
        UpdateStatus status { UpdateStatus::Pending };
        UpdateErrorCode error { UpdateErrorCode::NoError };
    };
    std::shared_ptr<State> m_state;
};

// What the simulated store answers. Seconds are engine time from the request to its end.
struct StoreUpdateScript {
    UpdateErrorCode infoError { UpdateErrorCode::NoError };
    UpdateAvailability availability { UpdateAvailability::UpdateNotAvailable };
    int availableVersionCode { 0 };
    double infoSeconds { 0.2 };
    UpdateStatus flowStatus { UpdateStatus::Installed };
    UpdateErrorCode flowError { UpdateErrorCode::NoError };
    double flowSeconds { 1.0 };
};

class StoreUpdate {
public:
    AppUpdateInfoRequest requestUpdateInfo();
    // Starts the update flow for information from a successful request. A flow the information does
    // not allow (no update available) fails with InvalidRequest.
    AppUpdateRequest startUpdate(AppUpdateInfo info, AppUpdateOptions options);

    // Scripting.
    StoreUpdateScript& script() { return m_script; }
    ServiceCalls const& calls() const { return m_calls; }
    void reset();

private:
    StoreUpdateScript m_script;
    ServiceCalls m_calls;
};

} // namespace platform
