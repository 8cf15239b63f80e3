/*
 * Forwards each call to the object engine() returns at that moment, or to its backend; nothing is
 * kept here.
 */
#include "platform/core/Screen.h"
#include "platform/core/Engine.h"

namespace platform {

int Screen::width()
{
    return engine().backend().screenWidth();
}
int Screen::height()
{
    return engine().backend().screenHeight();
}
int Screen::sleepTimeout()
{
    return engine().sleepTimeout();
}
void Screen::setSleepTimeout(int seconds)
{
    engine().setSleepTimeout(seconds);
}

} // namespace platform
