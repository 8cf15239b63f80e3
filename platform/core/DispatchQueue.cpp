/*
 * Collects tasks under a mutex and runs them outside it, in the thread that calls drain.
 */
#include "platform/core/DispatchQueue.h"

#include "platform/core/Log.h"

#include <exception>
#include <string>

namespace platform {

void DispatchQueue::post(Task task)
{
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

std::size_t DispatchQueue::drain()
{
    std::vector<Task> tasks;
    {
        std::lock_guard lock(m_mutex);
        // The swap empties the queue, and the lock ends before any task runs, so a task can call
        // post without deadlocking.
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks) {
        // One failing task must not take the others (or the frame) down with it.
        try {
            task();
        } catch (std::exception const& error) {
            Log::error(std::string("Dispatched task failed: ") + error.what());
        } catch (...) {
            Log::error("Dispatched task failed with an unknown exception");
        }
    }
    // Tasks that threw are counted as well.
    return tasks.size();
}

bool DispatchQueue::empty() const
{
    std::lock_guard lock(m_mutex);
    return m_tasks.empty();
}

} // namespace platform
