// DiskRecording.h: reading back what SDL's disk sound driver wrote, and measures of recorded sound (its
// longest silence, its largest step) with a test tone to measure; shared by the sound tests and the
// desktop sound benchmark.
#pragma once

#include <algorithm>
#include <cmath>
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

// The largest difference between neighbouring frames of one channel, over every channel, from frame
// `from` on: where sound starts or stops at full swing, far more than a smooth wave's own.
template <typename Sample>
float largestStep(Sample const* samples, std::size_t frames, int channels, std::size_t from = 0)
{
    float largest = 0;
    auto const width = std::size_t(channels);
    for (std::size_t frame = std::max<std::size_t>(from, 1); frame < frames; ++frame) {
        for (std::size_t channel = 0; channel < width; ++channel)
            largest = std::max(largest,
                float(std::abs(samples[frame * width + channel] - samples[(frame - 1) * width + channel])));
    }
    return largest;
}

// A mono sine of `hertz` at `amplitude`, `seconds` long at `rate` frames a second, starting at phase
// `phase` (radians).
inline std::vector<float> sineWave(int rate, double seconds, double hertz, float amplitude, double phase = 0)
{
    std::vector<float> samples(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * float(std::sin(phase + 2 * 3.14159265358979 * hertz * double(i) / rate));
    return samples;
}

} // namespace support
