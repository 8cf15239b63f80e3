// FrameTime.h: the engine's clocks for one frame (deltas, game time, real time, time scale, fixed step).
#pragma once

#include <cstdint>

namespace platform {

class FrameTime {
public:
    static constexpr double fixedDelta = 0.02;
    // A stall (debugger, slow disk) never turns into one giant step of game time.
    static constexpr double maximumDelta = 1.0 / 3.0;

    // Scaled seconds of this frame: 0 at time scale 0.
    float delta() const { return static_cast<float>(m_delta); }
    // Scaled and smoothed over recent frames: 0 at time scale 0.
    float smoothDelta() const { return static_cast<float>(m_smoothDelta); }
    float unscaledDelta() const { return static_cast<float>(m_unscaledDelta); }
    // Scaled seconds since start-up, as of this frame's start: the same all through a frame.
    double time() const { return m_time; }
    double unscaledTime() const { return m_unscaledTime; }
    // Real seconds since the engine started, read from the backend's clock at the frame's start.
    double realtimeSinceStartup() const { return m_realtime; }
    // Scaled seconds of game time that the fixed steps have covered.
    double fixedTime() const { return m_fixedTime; }
    float timeScale() const { return m_timeScale; }
    // Negative values count as 0. Takes effect from the next frame's deltas.
    void setTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    std::uint64_t frameCount() const { return m_frameCount; }

    int targetFrameRate() const { return m_targetFrameRate; }
    // 0 or less means the default, 60.
    void setTargetFrameRate(int framesPerSecond)
    {
        m_targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
    }
    double targetFrameSeconds() const { return 1.0 / m_targetFrameRate; }

    // Frame loop: a new frame starts at this backend clock reading.
    void beginFrame(double realtime);
    // Frame loop: one fixed step is due when the fixed time trails the game time by a full step.
    bool fixedStepDue() const { return m_fixedTime + fixedDelta <= m_time + 1e-9; }
    void advanceFixedStep() { m_fixedTime += fixedDelta; }

private:
    double m_delta { 0 };
    double m_smoothDelta { 0 };
    double m_smoothUnscaled { 0 };
    double m_unscaledDelta { 0 };
    double m_time { 0 };
    double m_unscaledTime { 0 };
    double m_realtime { 0 };
    double m_fixedTime { 0 };
    float m_timeScale { 1 };
    std::uint64_t m_frameCount { 0 };
    int m_targetFrameRate { 60 };
};

} // namespace platform
