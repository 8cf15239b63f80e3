#include "platform/backends/desktop/AudioLead.h"

#include <algorithm>

namespace platform {

namespace {

// Room for the frames' own unevenness and the device's timing.
constexpr double marginSeconds = 0.01;
// A frame longer than this is a stall, not a frame rate to plan for.
constexpr double longestFrameSeconds = 0.1;
// Per frame: the lead seen right after queuing jumps by a chunk whenever the device takes one.
constexpr double leadSmoothing = 0.05;
constexpr double frameSmoothing = 0.1;
// Pace per second of lead off the target, and drift learnt per second of it per second.
constexpr double proportional = 2.0;
constexpr double integral = 0.5;

} // namespace

AudioLead::AudioLead(double chunkSeconds)
    : m_chunkSeconds(std::max(0.0, chunkSeconds))
{
}

double AudioLead::targetSeconds() const
{
    return m_frameSeconds + 2 * m_chunkSeconds + marginSeconds;
}

AudioLead::Plan AudioLead::beforeQueue(double queuedSeconds, double frameSeconds)
{
    frameSeconds = std::max(0.0, frameSeconds);
    double const planned = std::min(frameSeconds, longestFrameSeconds);
    m_frameSeconds = m_started ? m_frameSeconds + (planned - m_frameSeconds) * frameSmoothing : planned;
    double const target = targetSeconds();
    Plan plan;
    if (!m_started || queuedSeconds <= 0) {
        m_started = true;
        if (frameSeconds < target)
            plan.silenceSeconds = target - frameSeconds;
        else
            plan.dropSeconds = frameSeconds - target;
        m_lead = target;
        m_pace = 1 + m_drift;
        return plan;
    }
    m_lead += (queuedSeconds + frameSeconds - m_lead) * leadSmoothing;
    double const shortBy = target - m_lead; // Positive: too little queued, the pace goes up.
    double const unclamped = 1 + proportional * shortBy + m_drift;
    m_pace = std::clamp(unclamped, 1 - maximumCorrection, 1 + maximumCorrection);
    // While the pace is at its limit the lead is off by more than a drift could explain (sound the
    // device left untaken during a stall): learning from it would leave the drift wound up, and the
    // lead would overshoot the target by as much once worn off.
    if (unclamped == m_pace)
        m_drift
            = std::clamp(m_drift + integral * shortBy * frameSeconds, -maximumCorrection, maximumCorrection);
    return plan;
}

} // namespace platform
