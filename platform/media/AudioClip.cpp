/*
 * Stores decoded samples so that later reads can divide and index without checks of their own: the
 * constructor raises the rate and the channel count to at least 1 and cuts the data to whole
 * frames.
 */
#include "platform/media/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : m_name(std::move(name))
    , m_sampleRate(std::max(1, sampleRate))
    , m_channels(std::max(1, channels))
    , m_samples(std::move(samples))
{
    // With 2 channels, 7 samples become 6. The modulo needs m_channels, already raised to at least
    // 1, and not the raw argument, which may be 0.
    m_samples.resize(m_samples.size() - m_samples.size() % static_cast<std::size_t>(m_channels));
}

float AudioClip::length() const
{
    return static_cast<float>(static_cast<double>(frameCount()) / m_sampleRate);
}

float AudioClip::sample(std::size_t frame, int channel) const
{
    if (frame >= frameCount())
        return 0;
    int const clamped = std::clamp(channel, 0, m_channels - 1);
    return m_samples[frame * static_cast<std::size_t>(m_channels) + static_cast<std::size_t>(clamped)];
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, float seconds, int sampleRate)
{
    auto const frames = static_cast<std::size_t>(std::max(0.0, std::round(double(seconds) * sampleRate)));
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::vector<float>(frames, 0.0f));
}

} // namespace platform
