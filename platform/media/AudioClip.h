// AudioClip.h: a decoded sound: float PCM samples with their rate and channel count.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    // samples are interleaved by channel; a trailing partial frame is dropped.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    std::string const& name() const { return m_name; }
    int sampleRate() const { return m_sampleRate; } // Frames per second, at least 1.
    int channels() const { return m_channels; } // 1 mono, 2 stereo, at least 1.
    std::size_t frameCount() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    float length() const; // Seconds: frameCount / sampleRate.

    std::vector<float> const& samples() const { return m_samples; }
    // The sample of one channel at a frame; channels beyond the clip's repeat its last one,
    // frames beyond the clip read as silence.
    float sample(std::size_t frame, int channel) const;

    // A clip of silence, for content that only needs a length.
    static std::shared_ptr<AudioClip> silence(std::string name, float seconds, int sampleRate = 22050);

private:
    std::string m_name;
    int m_sampleRate { 22050 };
    int m_channels { 1 };
    std::vector<float> m_samples;
};

} // namespace platform
