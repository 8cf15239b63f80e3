/*
 * Adds a clip to a stereo buffer by reading it at fractional positions and scaling each frame by a
 * ramped gain. mixClip only reads the ramp, whose clock moves in advance(), so Mixer::step mixes
 * first and advances after. Sums may pass 1 here; Mixer::render clamps them.
 */
#include "platform/media/ClipMix.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Linear interpolation between neighbouring frames, so a clip of any rate plays at the output's rate.
float sampleAt(AudioClip const& clip, double seconds, int channel)
{
    double const frame = seconds * clip.sampleRate();
    if (frame < 0)
        return 0;
    auto const index = static_cast<std::size_t>(frame);
    float const fraction = float(frame - double(index));
    return clip.sample(index, channel) * (1 - fraction) + clip.sample(index + 1, channel) * fraction;
}

} // namespace

StereoGain GainRamp::at(double offset) const
{
    double const time = m_elapsed + offset;
    if (steady() || time >= seconds)
        return m_to;
    if (time <= 0)
        return m_from;
    // A quarter through, at 0.00125 s, the share is about 0.146, not 0.25.
    float const share = float((1 - std::cos(3.14159265358979 * time / seconds)) / 2);
    return { m_from.left + (m_to.left - m_from.left) * share, m_from.right + (m_to.right - m_from.right) * share };
}

double GainRamp::remaining() const
{
    return steady() ? 0.0 : std::max(0.0, seconds - m_elapsed);
}

void GainRamp::retarget(StereoGain target)
{
    if (target == m_to)
        return;
    // Taken before m_to changes, so a ramp cut short goes on from its present level without a
    // jump.
    m_from = at();
    m_to = target;
    // A running or finished ramp restarts at 0; a pending delay, being negative, is kept.
    m_elapsed = std::min(m_elapsed, 0.0);
}

void GainRamp::advance(double elapsedSeconds)
{
    if (steady())
        return;
    m_elapsed += elapsedSeconds;
    // Equal ends make the ramp steady, which lets silent() turn true and Mixer drop a faded voice.
    if (m_elapsed >= seconds)
        m_from = m_to;
}

void mixClip(std::span<float> stereo, double sampleRate, AudioClip const& clip, double start, double speed,
    bool looping, GainRamp const& gain, double rampOffset)
{
    double const length = clip.length();
    if (length <= 0 || sampleRate <= 0 || gain.silent())
        return;
    std::size_t const frames = stereo.size() / 2;
    bool const mono = clip.channels() == 1;
    StereoGain level = gain.target();
    for (std::size_t i = 0; i < frames; ++i) {
        double at = start + double(i) * speed / sampleRate;
        // floor also wraps backward play: -0.5 s in a 2 s clip becomes 1.5 s.
        if (looping)
            at -= std::floor(at / length) * length;
        else if (at < 0 || at >= length)
            continue;
        if (!gain.steady())
            level = gain.at(rampOffset + double(i) / sampleRate);
        float const l = sampleAt(clip, at, 0);
        float const r = mono ? l : sampleAt(clip, at, 1);
        stereo[2 * i] += l * level.left;
        stereo[2 * i + 1] += r * level.right;
    }
}

} // namespace platform
