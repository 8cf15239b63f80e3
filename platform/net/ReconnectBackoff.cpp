#include "platform/net/ReconnectBackoff.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace platform {

namespace {

// Beyond 2^40 any positive minimum exceeds any sensible maximum, even after the largest downward
// deviation, so clamping there changes no result the formula can express and keeps it finite.
constexpr std::int64_t maximumExponent = 40;

ReconnectBackoff::RandomSource ownRandomSource()
{
    auto generator = std::make_shared<std::mt19937_64>(std::random_device {}());
    return [generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator); };
}

} // namespace

ReconnectBackoff::ReconnectBackoff(
    std::chrono::milliseconds minimum, std::chrono::milliseconds maximum, double jitter, RandomSource random)
    : m_minimum(std::max(minimum, std::chrono::milliseconds(0)))
    , m_maximum(std::max(maximum, m_minimum))
    , m_jitter(std::clamp(jitter, 0.0, 1.0))
    , m_random(random ? std::move(random) : ownRandomSource())
{
}

std::chrono::milliseconds ReconnectBackoff::duration()
{
    auto exponent = std::min(m_attempts, maximumExponent);
    if (m_attempts < std::numeric_limits<std::int64_t>::max())
        ++m_attempts;
    double ms = static_cast<double>(m_minimum.count()) * std::ldexp(1.0, static_cast<int>(exponent));
    if (m_jitter > 0) {
        double r = std::clamp(m_random(), 0.0, std::nextafter(1.0, 0.0));
        double deviation = std::floor(r * m_jitter * ms);
        // The same draw picks the direction, as the official client does.
        bool down = (static_cast<int>(std::floor(r * 10)) & 1) == 0;
        ms = down ? ms - deviation : ms + deviation;
    }
    ms = std::min(ms, static_cast<double>(m_maximum.count()));
    return std::chrono::milliseconds(static_cast<std::int64_t>(ms));
}

} // namespace platform
