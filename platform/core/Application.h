// Application.h: the running program: folders, frame rate, events, URLs, quitting.
#pragma once

#include "platform/core/Signal.h"

#include <string>

namespace platform {

class Application {
public:
    // The folder for files the program writes and keeps (saves, preferences).
    static std::string const& persistentDataPath();
    // The program's own data folder (the queue file lives here).
    static std::string const& dataPath();
    // The folder of content files that override the generated pack; empty when none.
    static std::string const& contentPath();
    // True from the engine's start until its teardown begins.
    static bool isPlaying();
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    // Recorded (tests read Engine::openedUrls()) and passed to the backend.
    static void openUrl(std::string const& url);
    // Ends the run after the current frame; quit callbacks run before teardown.
    static void quit();

    // Listeners besides the components' callbacks; they run after the components.
    static Signal<>& quitting();
    static Signal<bool>& paused();
    static Signal<bool>& focusChanged();
};

} // namespace platform
