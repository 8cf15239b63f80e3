// Screen.h: the screen's size and its sleep timeout.
#pragma once

namespace platform {

class Screen {
public:
    // Pixels, as the backend reports them.
    static int width();
    static int height();
    // Seconds of idle before the screen dims.
    static constexpr int neverSleep = -1;
    static constexpr int systemSetting = -2;
    static int sleepTimeout();
    static void setSleepTimeout(int seconds);
};

} // namespace platform
