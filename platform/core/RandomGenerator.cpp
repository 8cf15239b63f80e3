/*
 * Draws advance one shared engine state, except that an empty or reversed range returns lo without
 * drawing.
 */
#include "platform/core/RandomGenerator.h"

namespace platform {

int RandomGenerator::range(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    // Both ends are included, so range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<long long> draw(lo, static_cast<long long>(hi) - 1);
    return static_cast<int>(draw(m_engine));
}

float RandomGenerator::range(float lo, float hi)
{
    if (hi <= lo)
        return lo;
    std::uniform_real_distribution<float> draw(lo, hi);
    return std::min(draw(m_engine), hi);
}

} // namespace platform
