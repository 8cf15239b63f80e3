#include "Umbo/File/Scripts/Face.h"

#include "platform/core/Clock.h"
#include "platform/core/Random.h"

void Face::onWake()
{
    // The millisecond of the local time, 0 to 999.
    platform::Random::seed(platform::Clock::localNow().millisecond);
}
