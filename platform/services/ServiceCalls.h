// ServiceCalls.h: the record of every call made on a simulated service, for tests to read.
#pragma once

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

// Safe from any thread: the analytics continuation records from its worker.
class ServiceCalls {
public:
    ServiceCalls() = default;
    // Moving lets a service be reset by assigning a fresh one.
    ServiceCalls(ServiceCalls&& other) noexcept;
    ServiceCalls& operator=(ServiceCalls&& other) noexcept;

    void record(std::string name, std::string detail = {});
    std::vector<ServiceCall> all() const;
    // Names only, in call order: the shape most tests compare.
    std::vector<std::string> names() const;
    int count(std::string_view name) const;
    // The detail of the most recent call of that name; empty when there was none.
    std::string lastDetail(std::string_view name) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<ServiceCall> m_calls;
};

} // namespace platform
