// ReconnectBackoff.h: the delays between reconnection attempts, growing exponentially with jitter.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

// The official Socket.IO client's formula: ms = minimum * 2^attempts, a deviation of
// floor(r * jitter * ms) taken off or added by a random bit, the result capped at maximum.
// The exponent is clamped so that a long outage keeps the cap instead of overflowing to zero.
class ReconnectBackoff {
public:
    // Draws uniformly from [0, 1).
    using RandomSource = std::function<double()>;

    ReconnectBackoff(std::chrono::milliseconds minimum, std::chrono::milliseconds maximum, double jitter,
        RandomSource random);

    // The delay before the next attempt; counts that attempt.
    std::chrono::milliseconds duration();
    // After a successful connection: the next delay starts from the minimum again.
    void reset() { m_attempts = 0; }
    std::int64_t attempts() const { return m_attempts; }

private:
    std::chrono::milliseconds m_minimum;
    std::chrono::milliseconds m_maximum;
    double m_jitter { 0 };
    RandomSource m_random;
    std::int64_t m_attempts { 0 };
};

} // namespace platform
