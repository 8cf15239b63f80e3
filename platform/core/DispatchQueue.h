// DispatchQueue.h: work posted from any thread, run on the main thread when the frame loop drains it.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class DispatchQueue {
public:
    using Task = std::function<void()>;

    // Any thread. The task runs on the main thread at the next drain.
    void post(Task task);

    // Main thread. Runs the tasks posted before the call, in posting order; a task posted while
    // draining waits for the next drain. Returns how many ran.
    std::size_t drain();

    bool empty() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
};

} // namespace platform
