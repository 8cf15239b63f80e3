/*
 * Runs a scripted dependency check that ServiceDelivery ends later, and runs its continuations on
 * worker threads. Copies of a check share one State, whose mutex settles whether finish() or
 * continueOnWorkerThread() starts a continuation. Started threads stay in m_workers until
 * joinWorkers() collects them, as reset() and the destructor do.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Log.h"
#include "platform/services/ServiceDelivery.h"

#include <exception>
#include <string>

namespace platform {

DependencyCheck::DependencyCheck(Analytics& owner)
    : m_state(std::make_shared<State>())
{
    m_state->owner = &owner;
}

bool DependencyCheck::isDone() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->done;
}

DependencyStatus DependencyCheck::status() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->status;
}

void DependencyCheck::continueOnWorkerThread(Continuation continuation) const
{
    if (!continuation)
        return;
    {
        // Testing and queuing under one lock loses no continuation: it is either in the list
        // before finish() takes the list, or sees done and gets its own worker.
        std::lock_guard lock(m_state->mutex);
        if (!m_state->done) {
            m_state->continuations.push_back(std::move(continuation));
            return;
        }
    }
    m_state->owner->runOnWorker({ std::move(continuation) }, *this);
}

void DependencyCheck::finish(DependencyStatus status) const
{
    std::vector<Continuation> continuations;
    {
        std::lock_guard lock(m_state->mutex);
        // The first outcome stands; a repeated finish changes nothing.
        if (m_state->done)
            return;
        m_state->done = true;
        m_state->status = status;
        // Taken out under the lock but started after it, so the state mutex is not held while
        // runOnWorker() locks m_workersMutex.
        continuations.swap(m_state->continuations);
    }
    if (!continuations.empty())
        m_state->owner->runOnWorker(std::move(continuations), *this);
}

DependencyCheck Analytics::checkAndFixDependencies()
{
    m_calls.record("checkAndFixDependencies");
    DependencyCheck check(*this);
    // Status and delay are fixed at the request; later script changes affect later checks.
    ServiceDelivery::deliver(m_script.delaySeconds, [check, status = m_script.status] { check.finish(status); });
    return check;
}

void Analytics::setCollectionEnabled(bool enabled)
{
    m_calls.record("setCollectionEnabled", enabled ? "true" : "false");
    m_collectionEnabled.store(enabled);
}

void Analytics::runOnWorker(std::vector<DependencyCheck::Continuation> continuations, DependencyCheck check)
{
    std::lock_guard lock(m_workersMutex);
    m_workers.emplace_back([continuations = std::move(continuations), check = std::move(check)] {
        for (auto const& continuation : continuations) {
            // A throwing continuation would end the process from a worker thread.
            try {
                continuation(check);
            } catch (std::exception const& error) {
                Log::error(std::string("Analytics continuation failed: ") + error.what());
            } catch (...) {
                Log::error("Analytics continuation failed with an unknown exception");
            }
        }
    });
}

void Analytics::joinWorkers()
{
    // A continuation may start further workers; wait for those too.
    for (;;) {
        // Joined without the mutex, which a continuation needs to start another worker. If A
        // starts B, the first round joins A and the second B.
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(m_workersMutex);
            workers.swap(m_workers);
        }
        if (workers.empty())
            return;
        for (auto& worker : workers)
            worker.join();
    }
}

void Analytics::reset()
{
    // Comes first because a running continuation may still call setCollectionEnabled(), which
    // would undo the clearing below.
    joinWorkers();
    m_script = AnalyticsScript {};
    m_collectionEnabled.store(false);
    m_calls.clear();
}

} // namespace platform
