// DiskRecording.h: reading back what SDL's disk sound driver wrote, and the longest silence in it; shared
// by the desktop backend's tests and the desktop sound benchmark.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace support {

// What the disk driver wrote: 32-bit float samples, interleaved, at the device's rate.
inline std::vector<float> diskRecording(std::filesystem::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// The longest run of frames with every channel 0, after the first sound; interleaved samples.
template <typename Sample> std::size_t longestSilence(Sample const* samples, std::size_t frames, int channels)
{
    std::size_t longest = 0;
    std::size_t run = 0;
    bool sounded = false;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        bool silent = true;
        for (int channel = 0; channel < channels; ++channel)
            silent = silent && samples[frame * std::size_t(channels) + std::size_t(channel)] == 0;
        sounded = sounded || !silent;
        run = silent && sounded ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace support
