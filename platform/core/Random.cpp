/*
 * Each call forwards to the current engine's generator, so all callers draw from, and reseed, one
 * shared sequence.
 */
#include "platform/core/Random.h"
#include "platform/core/Engine.h"

namespace platform {

void Random::seed(int seed)
{
    engine().random().seed(seed);
}
int Random::range(int lo, int hi)
{
    return engine().random().range(lo, hi);
}
float Random::range(float lo, float hi)
{
    return engine().random().range(lo, hi);
}
float Random::value()
{
    return engine().random().value();
}

} // namespace platform
