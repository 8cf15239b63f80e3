// RandomGenerator.h: a seedable generator of uniform ints and floats (the engine owns the shared one).
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

namespace platform {

// The generator itself; the engine owns one.
class RandomGenerator {
public:
    void seed(int seed) { m_engine.seed(static_cast<std::uint32_t>(seed)); }
    // Uniform in [lo, hi); lo when the range is empty (so range(0, 0) is 0).
    int range(int lo, int hi);
    // Uniform in [lo, hi].
    float range(float lo, float hi);
    // Uniform in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 m_engine { 5489u };
};

} // namespace platform
