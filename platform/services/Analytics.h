// Analytics.h: the simulated analytics service: its dependency check and the collection switch.
#pragma once

#include "platform/services/ServiceCalls.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Analytics;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

// The asynchronous dependency check. Copies share one check. Unlike the other services' answers,
// its continuations run on a worker thread, as the real task library runs them.
class DependencyCheck {
public:
    using Continuation = std::function<void(DependencyCheck const&)>;

    // Any thread.
    bool isDone() const;
    // Meaningful once done.
    DependencyStatus status() const;
    // Runs on a worker thread once the check is done (at once on a new worker when it already is),
    // whatever its outcome.
    void continueOnWorkerThread(Continuation continuation) const;

private:
    friend class Analytics;
    explicit DependencyCheck(Analytics& owner);
    // Main thread: ends the check and hands the waiting continuations to a worker.
    void finish(DependencyStatus status) const;

    struct State {
        Analytics* owner { nullptr }; // Not owned: the service outlives its checks' workers.
        mutable std::mutex mutex;
        bool done { false };
        DependencyStatus status { DependencyStatus::Available };
        std::vector<Continuation> continuations;
    };
    std::shared_ptr<State> m_state;
};

// What the simulated check answers, after how many seconds of engine time.
struct AnalyticsScript {
    DependencyStatus status { DependencyStatus::Available };
    double delaySeconds { 0.5 };
};

class Analytics {
public:
    Analytics() = default;
    ~Analytics() { joinWorkers(); }
    Analytics(Analytics const&) = delete;
    Analytics& operator=(Analytics const&) = delete;

    // Main thread. The check ends on the main thread in a later frame, as scripted.
    DependencyCheck checkAndFixDependencies();
    // Any thread (the boot calls it from the check's continuation).
    void setCollectionEnabled(bool enabled);
    bool isCollectionEnabled() const { return m_collectionEnabled.load(); }

    // Scripting.
    AnalyticsScript& script() { return m_script; }
    // Waits until every continuation started so far has run: tests call it before they look.
    void joinWorkers();
    ServiceCalls const& calls() const { return m_calls; }
    // Joins the workers first.
    void reset();

private:
    friend class DependencyCheck;
    void runOnWorker(std::vector<DependencyCheck::Continuation> continuations, DependencyCheck check);

    AnalyticsScript m_script;
    std::atomic<bool> m_collectionEnabled { false };
    std::mutex m_workersMutex;
    std::vector<std::thread> m_workers;
    ServiceCalls m_calls;
};

} // namespace platform
