// ServiceCalls.h: the record of every call made on a simulated service, for tests to read.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ServiceCall {
    std::string name; // The operation, as the service names it ("showRewardedVideo").
    std::string detail; // Its arguments as text ("unlock_song_x"); empty when it has none.

    bool operator==(ServiceCall const&) const = default;
};

// Safe from any thread: the analytics continuation records from its worker. A service lives as
// long as the process, so only the latest calls are kept; the count and the last detail of each
// name cover every call.
class ServiceCalls {
public:
    // Calls kept by all() and names(), the most recent ones.
    static constexpr std::size_t capacity = 1000;

    ServiceCalls() = default;
    // Moving lets a service be reset by assigning a fresh one.
    ServiceCalls(ServiceCalls&& other) noexcept;
    ServiceCalls& operator=(ServiceCalls&& other) noexcept;

    void record(std::string name, std::string detail = {});
    // The latest calls (at most `capacity`), oldest first.
    std::vector<ServiceCall> all() const;
    // Names only, in call order: the shape most tests compare.
    std::vector<std::string> names() const;
    // Every call of that name since the last clear(), kept or not.
    int count(std::string_view name) const;
    // The detail of the most recent call of that name; empty when there was none.
    std::string lastDetail(std::string_view name) const;
    void clear();

private:
    struct Totals {
        int count { 0 };
        std::string lastDetail;
    };

    mutable std::mutex m_mutex;
    std::deque<ServiceCall> m_calls;
    // One entry per operation name: a service has a handful.
    std::map<std::string, Totals, std::less<>> m_totals;
};

} // namespace platform
