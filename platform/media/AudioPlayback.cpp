#include "platform/media/AudioPlayback.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double clipLength(std::shared_ptr<AudioClip> const& clip)
{
    return clip ? clip->length() : 0.0;
}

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

// Adds one clip from start seconds on, stopping at its ends (looping wraps).
void mixClip(std::span<float> stereo, double sampleRate, AudioClip const& clip, double start, double speed,
    bool looping, float left, float right)
{
    double const length = clip.length();
    if (length <= 0)
        return;
    std::size_t const frames = stereo.size() / 2;
    bool const mono = clip.channels() == 1;
    for (std::size_t i = 0; i < frames; ++i) {
        double at = start + double(i) * speed / sampleRate;
        if (looping)
            at -= std::floor(at / length) * length;
        else if (at < 0 || at >= length)
            continue;
        float const l = sampleAt(clip, at, 0);
        float const r = mono ? l : sampleAt(clip, at, 1);
        stereo[2 * i] += l * left;
        stereo[2 * i + 1] += r * right;
    }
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
    if (!std::isfinite(seconds))
        return;
    m_position = std::clamp(seconds, 0.0, clipLength(clip));
}

void AudioPlayback::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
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
            m_position = next - std::floor(next / length) * length;
        } else {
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

void AudioPlayback::render(std::span<float> stereo, double sampleRate, float pitch, AudioGain gain,
    Looping looping, std::shared_ptr<AudioClip> const& clip, double behind) const
{
    if (gain.muted || sampleRate <= 0)
        return;
    // Equal-power pan: the centre keeps both sides at 1/sqrt(2) of the level.
    float const angle = (std::clamp(gain.stereoPan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
    float const left = std::cos(angle) * 1.41421356f * gain.volume;
    float const right = std::sin(angle) * 1.41421356f * gain.volume;
    if (m_state == State::Playing && clip)
        mixClip(stereo, sampleRate, *clip, m_position - behind * pitch, pitch, looping == Looping::Yes, left,
            right);
    for (OneShot const& shot : m_oneShots)
        mixClip(stereo, sampleRate, *shot.clip, shot.position - behind * std::abs(pitch), std::abs(pitch),
            false, left * shot.volumeScale, right * shot.volumeScale);
}

} // namespace platform
