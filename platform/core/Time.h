// Time.h: the current engine's clocks, readable from anywhere on the main thread.
#pragma once

#include <cstdint>

namespace platform {

// Reads the current engine's FrameTime; see FrameTime.h for what each clock means.
class Time {
public:
    static float delta();
    static float smoothDelta();
    static float unscaledDelta();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDelta();
    static std::uint64_t frameCount();
};

} // namespace platform
