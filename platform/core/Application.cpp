/*
 * Forwards each static call to the engine and keeps no state of its own. The string and signal
 * references it returns come straight from the engine, so callers should not hold them beyond its
 * life.
 */
#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace platform {

std::string const& Application::persistentDataPath()
{
    return engine().persistentDataPath();
}
std::string const& Application::dataPath()
{
    return engine().dataPath();
}
std::string const& Application::contentPath()
{
    return engine().contentPath();
}
bool Application::isPlaying()
{
    // Goes through the pointer rather than engine(), so having no current engine simply answers
    // false.
    auto* current = Engine::current();
    return current && current->isPlaying();
}
int Application::targetFrameRate()
{
    return engine().time().targetFrameRate();
}
void Application::setTargetFrameRate(int framesPerSecond)
{
    engine().time().setTargetFrameRate(framesPerSecond);
}
void Application::openUrl(std::string const& url)
{
    engine().openUrl(url);
}
void Application::quit()
{
    engine().requestQuit();
}
Signal<>& Application::quitting()
{
    return engine().quitting();
}
Signal<bool>& Application::paused()
{
    return engine().paused();
}
Signal<bool>& Application::focusChanged()
{
    return engine().focusChanged();
}

} // namespace platform
