// FilesInjectedFault.cpp: the faults that tests inject into the file calls.
#include "platform/data/Files.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Faults {
    std::mutex mutex;
    std::vector<Files::InjectedFault const*> active;
    // Lets every call skip the lock while no test injects anything.
    std::atomic<std::size_t> count { 0 };
};

Faults& faults()
{
    static Faults instance;
    return instance;
}

} // namespace

Files::InjectedFault::InjectedFault(std::string path, Step step, int error)
    : m_path(std::move(path))
    , m_step(step)
    , m_error(error)
{
    std::lock_guard const lock(faults().mutex);
    faults().active.push_back(this);
    ++faults().count;
}

Files::InjectedFault::~InjectedFault()
{
    std::lock_guard const lock(faults().mutex);
    std::erase(faults().active, this);
    --faults().count;
}

int Files::InjectedFault::active(std::string_view path, Step step)
{
    if (faults().count.load() == 0)
        return 0;
    std::lock_guard const lock(faults().mutex);
    for (auto const* fault : faults().active) {
        if (fault->m_step == step && fault->m_path == path)
            return fault->m_error;
    }
    return 0;
}

} // namespace platform
