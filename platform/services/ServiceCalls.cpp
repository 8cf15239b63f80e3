/*
 * Keeps two views of the same calls under one mutex: a bounded queue of recent calls and running
 * totals per name, which trimming the queue leaves untouched. Readers get copies, so no reference
 * outlives the lock.
 */
#include "platform/services/ServiceCalls.h"

namespace platform {

ServiceCalls::ServiceCalls(ServiceCalls&& other) noexcept
{
    // Only the source needs locking, as no other thread can reach an object still being
    // constructed.
    std::lock_guard lock(other.m_mutex);
    m_calls = std::move(other.m_calls);
    m_totals = std::move(other.m_totals);
}

ServiceCalls& ServiceCalls::operator=(ServiceCalls&& other) noexcept
{
    // Self-assignment must leave before the lock, which would otherwise take the same mutex twice.
    if (this == &other)
        return *this;
    // Locks both without deadlock, even when two threads assign in opposite directions.
    std::scoped_lock lock(m_mutex, other.m_mutex);
    m_calls = std::move(other.m_calls);
    m_totals = std::move(other.m_totals);
    return *this;
}

void ServiceCalls::record(std::string name, std::string detail)
{
    std::lock_guard lock(m_mutex);
    // Totals come first because the push below moves both strings away. After 1001 calls of one
    // name, its count is 1001 while the queue holds 1000.
    auto& totals = m_totals[name];
    ++totals.count;
    totals.lastDetail = detail;
    m_calls.push_back({ std::move(name), std::move(detail) });
    if (m_calls.size() > capacity)
        m_calls.pop_front();
}

std::vector<ServiceCall> ServiceCalls::all() const
{
    std::lock_guard lock(m_mutex);
    return { m_calls.begin(), m_calls.end() };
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
    // The map's transparent comparator lets a string_view be looked up without building a string,
    // and find adds no entry for an unknown name.
    auto found = m_totals.find(name);
    return found == m_totals.end() ? 0 : found->second.count;
}

std::string ServiceCalls::lastDetail(std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_totals.find(name);
    return found == m_totals.end() ? std::string {} : found->second.lastDetail;
}

void ServiceCalls::clear()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
    m_totals.clear();
}

} // namespace platform
