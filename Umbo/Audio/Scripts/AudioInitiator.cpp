/*
 * Runs the singleton's wake, then initialises the audio registry, keeps the screen from sleeping
 * and requests 30 frames per second.
 */
#include "Umbo/Audio/Scripts/AudioInitiator.h"

#include "Umbo/Audio/Scripts/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"

namespace Umbo {

void AudioInitiator::onWake()
{
    ManagerSingleton<AudioInitiator>::onWake();
    Audio::Init();
    platform::Screen::setSleepTimeout(platform::Screen::neverSleep);
    platform::Application::setTargetFrameRate(30);
}

} // namespace Umbo
