// Backend.h: what the engine needs from the machine it runs on (clock, events, screen, pacing).
#pragma once

#include "platform/core/BackendEvent.h"

#include <string>
#include <vector>

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;

    // Start of a frame: move the clock on (a virtual clock by exactly frameSeconds) and append
    // everything that happened since the previous frame.
    virtual void beginFrame(double frameSeconds, std::vector<BackendEvent>& events) = 0;
    // An event made by the program itself (a script, an input bot), delivered with the next frame
    // after the machine's own, as if it had happened.
    virtual void push(BackendEvent event) = 0;
    // Seconds on the backend's clock since it started: the engine's real time.
    virtual double clockSeconds() const = 0;
    // Screen size in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Drawing phase of the frame.
    virtual void present() { }
    // End of a frame: wait out the rest of it when pacing to the wall clock.
    virtual void endFrame(double frameSeconds) = 0;
    // Seconds of idle before the screen dims; negative values are the platform's named settings.
    virtual void setSleepTimeout(int) { }
    virtual void openUrl(std::string const&) { }
};

} // namespace platform
