// PcmAudio.h: a clip of float samples as the content pack hands it out, free of engine types.
#pragma once

#include <cstddef>
#include <vector>

namespace content {

struct PcmAudio {
    int sampleRate { 22050 }; // Frames per second.
    int channels { 1 }; // 1 mono, 2 stereo (interleaved left, right).
    std::vector<float> samples; // Interleaved by channel, [-1.0f..1.0f].

    std::size_t frameCount() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? double(frameCount()) / sampleRate : 0.0; }
};

} // namespace content
