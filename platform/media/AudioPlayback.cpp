/*
 * Runs the transport of one source: a state, a position in the clip and a list of overlapping
 * one-shots. The clip is not kept here, so callers pass it to play, setPosition and advance. Time
 * passes only in advance; renderOneShots reads positions and changes none.
 */
#include "platform/media/AudioPlayback.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double clipLength(std::shared_ptr<AudioClip> const& clip)
{
    return clip ? clip->length() : 0.0;
}

} // namespace

void AudioPlayback::play(std::shared_ptr<AudioClip> const& clip)
{
    if (!clip)
        return;
    if (m_state == State::Playing)
        m_position = 0;
    m_state = State::Playing;
}

void AudioPlayback::pause()
{
    if (m_state == State::Playing)
        m_state = State::Paused;
}

void AudioPlayback::unpause()
{
    if (m_state == State::Paused)
        m_state = State::Playing;
}

void AudioPlayback::stop()
{
    m_state = State::Stopped;
    m_position = 0;
    m_oneShots.clear();
}

void AudioPlayback::setPosition(double seconds, std::shared_ptr<AudioClip> const& clip)
{
    // NaN would pass through the clamp and stay in the position. Without a clip the range is [0,
    // 0].
    if (!std::isfinite(seconds))
        return;
    m_position = std::clamp(seconds, 0.0, clipLength(clip));
}

void AudioPlayback::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    // Keeps each listed clip non-null, since advance and renderOneShots dereference it unchecked.
    if (!clip || clip->length() <= 0)
        return;
    m_oneShots.push_back({ std::move(clip), 0.0, volumeScale });
}

void AudioPlayback::advance(
    double seconds, float pitch, Looping looping, std::shared_ptr<AudioClip> const& clip)
{
    double const step = seconds * pitch;
    if (m_state == State::Playing) {
        double const length = clipLength(clip);
        double const next = m_position + step;
        if (length <= 0) {
            stop();
        } else if (next >= 0 && next < length) {
            m_position = next;
        } else if (looping == Looping::Yes) {
            // floor wraps in both directions: with length 4, next 4.5 gives 0.5 and, at negative
            // pitch, next -0.5 gives 3.5.
            m_position = next - std::floor(next / length) * length;
        } else {
            // Also reached by running backwards past 0. stop() is not used here because it would
            // cut off the one-shots.
            m_state = State::Stopped;
            m_position = 0;
        }
    }
    // One-shots follow the pitch forwards only: a one-shot played backwards would start at its end.
    double const oneShotStep = std::abs(step);
    std::erase_if(m_oneShots, [&](OneShot& shot) {
        shot.position += oneShotStep;
        return shot.position >= shot.clip->length();
    });
}

void AudioPlayback::renderOneShots(
    std::span<float> stereo, double sampleRate, float pitch, StereoGain gain, double behind) const
{
    float const speed = std::abs(pitch);
    for (OneShot const& shot : m_oneShots) {
        GainRamp const scaled({ gain.left * shot.volumeScale, gain.right * shot.volumeScale });
        // behind is output time, so it is scaled to clip time: 0.02 s at speed 2 starts 0.04 s
        // back.
        mixClip(stereo, sampleRate, *shot.clip, shot.position - behind * speed, speed, false, scaled, 0);
    }
}

} // namespace platform
