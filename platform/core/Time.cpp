/*
 * Forwards to the clock of whichever engine engine() returns at the time of the call, so no time
 * value is stored here.
 */
#include "platform/core/Time.h"
#include "platform/core/Engine.h"

namespace platform {

float Time::delta()
{
    return engine().time().delta();
}
float Time::smoothDelta()
{
    return engine().time().smoothDelta();
}
float Time::unscaledDelta()
{
    return engine().time().unscaledDelta();
}
double Time::time()
{
    return engine().time().time();
}
double Time::unscaledTime()
{
    return engine().time().unscaledTime();
}
double Time::realtimeSinceStartup()
{
    return engine().time().realtimeSinceStartup();
}
float Time::timeScale()
{
    return engine().time().timeScale();
}
void Time::setTimeScale(float scale)
{
    engine().time().setTimeScale(scale);
}
float Time::fixedDelta()
{
    // Read from the FrameTime class itself, not through engine(), and narrowed to float.
    return static_cast<float>(FrameTime::fixedDelta);
}
std::uint64_t Time::frameCount()
{
    return engine().time().frameCount();
}

} // namespace platform
