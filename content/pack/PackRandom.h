// PackRandom.h: the pack's own random generator, so every machine generates the same content.
#pragma once

#include <cstdint>

namespace content {

// SplitMix64: integer-only and defined bit for bit, unlike the standard library's distributions.
class PackRandom {
public:
    explicit PackRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number in [0, count); count > 0.
    int below(int count) { return int(next() % std::uint64_t(count)); }

    // True with the given chance in percent.
    bool chance(int percent) { return below(100) < percent; }

    // A number in [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    std::uint64_t m_state { 0 };
};

} // namespace content
