// ClipMix.h: adding one clip to interleaved stereo at a gain that may be on its way to another.
#pragma once

#include "platform/media/AudioClip.h"

#include <span>

namespace platform {

// Linear gains of the left and right side.
struct StereoGain {
    float left { 0 };
    float right { 0 };

    friend bool operator==(StereoGain const&, StereoGain const&) = default;
};

// A gain that moves to its target along a raised cosine over `seconds`, so that sound never
// jumps: a cut in the middle of a wave would click. The curve starts and ends flat, so a ramp
// makes no step between neighbouring samples larger than a sine's own of 100 Hz or more.
class GainRamp {
public:
    static constexpr double seconds = 0.005;

    GainRamp() = default; // Silent.
    explicit GainRamp(StereoGain steady)
        : m_from(steady)
        , m_to(steady)
    {
    }

    // The gain `offset` seconds from now (before now when negative).
    StereoGain at(double offset = 0) const;
    StereoGain target() const { return m_to; }
    bool steady() const { return m_from == m_to; }
    bool silent() const { return steady() && m_to == StereoGain {}; }
    // Seconds until the target is reached (0 once it is).
    double remaining() const;

    // From the gain it has now to another over `seconds`, starting now or, while a delay is still
    // running, when it ends.
    void retarget(StereoGain target);
    // The ramp starts only `delaySeconds` from now; until then the gain stays where it was.
    void delay(double delaySeconds) { m_elapsed = -delaySeconds; }
    void advance(double elapsedSeconds);

private:
    StereoGain m_from;
    StereoGain m_to;
    double m_elapsed { 0 }; // Since the ramp started.
};

// Adds clip to stereo (stereo.size() / 2 frames at sampleRate) from `start` seconds into it on, at
// speed clip seconds per output second; frame i has the gain gain.at(rampOffset + i / sampleRate).
// Outside the clip it adds nothing, unless looping wraps it.
void mixClip(std::span<float> stereo, double sampleRate, AudioClip const& clip, double start, double speed,
    bool looping, GainRamp const& gain, double rampOffset);

} // namespace platform
