/*
 * Appends calls to one list under a mutex and hands results out as copies, so no reader holds a
 * reference into a list that another thread may be growing. Moves transfer the entries only; each
 * object keeps its own mutex.
 */
#include "platform/services/ServiceCalls.h"

#include <algorithm>

namespace platform {

ServiceCalls::ServiceCalls(ServiceCalls&& other) noexcept
{
    // Only the source is locked: no other thread can know the object under construction yet.
    std::lock_guard lock(other.m_mutex);
    m_calls = std::move(other.m_calls);
}

ServiceCalls& ServiceCalls::operator=(ServiceCalls&& other) noexcept
{
    if (this == &other)
        return *this;
    // Takes both mutexes without deadlock even when two threads assign in opposite directions.
    // Self-assignment has to leave earlier, since it would lock one mutex twice.
    std::scoped_lock lock(m_mutex, other.m_mutex);
    m_calls = std::move(other.m_calls);
    return *this;
}

void ServiceCalls::record(std::string name, std::string detail)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back({ std::move(name), std::move(detail) });
}

std::vector<ServiceCall> ServiceCalls::all() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<std::string> ServiceCalls::names() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    names.reserve(m_calls.size());
    for (auto const& call : m_calls)
        names.push_back(call.name);
    return names;
}

int ServiceCalls::count(std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(), [name](ServiceCall const& call) { return call.name == name; }));
}

std::string ServiceCalls::lastDetail(std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    // Searches from the newest entry back: after "subscribe" with "a" and then with "b", the
    // result is "b".
    auto found = std::find_if(
        m_calls.rbegin(), m_calls.rend(), [name](ServiceCall const& call) { return call.name == name; });
    return found == m_calls.rend() ? std::string {} : found->detail;
}

void ServiceCalls::clear()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

} // namespace platform
