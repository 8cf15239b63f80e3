// HeadlessBackend.h: a backend with no window: a virtual clock (or the wall clock) and injected events.
#pragma once

#include "platform/core/Backend.h"

#include <chrono>
#include <vector>

namespace platform {

enum class Pacing {
    Virtual, // The clock moves on by exactly one frame per frame, as fast as the machine allows.
    RealTime, // The clock is the steady clock, and each frame is paced to the target frame rate.
};

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Pacing pacing = Pacing::Virtual, int width = 1080, int height = 1920);

    // Delivered at the start of the next frame, in this order.
    void push(BackendEvent event) override { m_pending.push_back(event); }
    void setScreenSize(int width, int height);

    void beginFrame(double frameSeconds, std::vector<BackendEvent>& events) override;
    double clockSeconds() const override;
    int screenWidth() const override { return m_width; }
    int screenHeight() const override { return m_height; }
    void endFrame(double frameSeconds) override;
    void setSleepTimeout(int seconds) override { m_sleepTimeout = seconds; }
    int sleepTimeout() const { return m_sleepTimeout; }
    Pacing pacing() const { return m_pacing; }

private:
    using SteadyClock = std::chrono::steady_clock;

    Pacing m_pacing;
    std::vector<BackendEvent> m_pending;
    double m_virtualSeconds { 0 };
    SteadyClock::time_point m_start { SteadyClock::now() };
    SteadyClock::time_point m_frameStart { m_start };
    int m_width;
    int m_height;
    int m_sleepTimeout { -2 };
};

} // namespace platform
