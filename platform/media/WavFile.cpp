/*
 * Turns the bytes of a wave file into an AudioClip of float samples, and a clip back into 16-bit
 * bytes. Reading first walks the chunks, noting the format fields and where the sample bytes lie,
 * and checks those fields only after the walk, so the two chunks may come in either order. Each
 * sample then goes through decodeSample, which relies on those checks. Writing puts out a fixed
 * 44-byte header followed by the samples.
 */
#include "platform/media/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;
// Refuse absurd headers before allocating anything for them.
constexpr std::uint32_t maximumSampleRate = 768000;
constexpr std::uint16_t maximumChannels = 16;

// Built from single bytes, low byte first, so neither the host's byte order nor the alignment of p
// matters. The caller makes sure four bytes are there.
std::uint32_t read32(std::uint8_t const* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
}

std::uint16_t read16(std::uint8_t const* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

// Low byte first, to match read32: 300 goes out as 44, 1, 0, 0.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

struct Format {
    std::uint16_t tag { 0 };
    std::uint16_t channels { 0 };
    std::uint32_t sampleRate { 0 };
    std::uint16_t bitsPerSample { 0 };
};

// Expects a format that read() has accepted, with bitsPerSample / 8 readable bytes at p.
float decodeSample(std::uint8_t const* p, Format const& format)
{
    if (format.tag == formatFloat) {
        float value;
        std::uint32_t const bits = read32(p);
        // The bits are copied rather than the pointer cast, which would break the aliasing rules.
        // NaN and infinity become silence, since clamp would let a NaN through.
        std::memcpy(&value, &bits, sizeof value);
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    switch (format.bitsPerSample) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 about
        // 0.992.
        return (float(p[0]) - 128.0f) / 128.0f;
    case 16:
        return float(std::int16_t(read16(p))) / 32768.0f;
    case 24: {
        // Three bytes carry no sign into 32 bits, so it is extended by hand: 0xFFFFFF reads as
        // 16777215, and taking off 16777216 leaves -1.
        std::int32_t v = std::int32_t(p[0] | p[1] << 8 | p[2] << 16);
        if (v & 0x800000)
            v -= 0x1000000;
        return float(v) / 8388608.0f;
    }
    default:
        return float(double(std::int32_t(read32(p))) / 2147483648.0);
    }
}

} // namespace

Result<std::shared_ptr<AudioClip>> WavFile::read(std::span<std::uint8_t const> bytes, std::string clipName)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0
        || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    Format format;
    bool haveFormat = false;
    std::span<std::uint8_t const> data;
    bool haveData = false;
    std::size_t at = 12;
    // Needs a whole 8-byte chunk header; fewer bytes left at the end are ignored.
    while (at + 8 <= bytes.size()) {
        std::uint8_t const* chunk = bytes.data() + at;
        std::uint32_t const size = read32(chunk + 4);
        std::size_t const bodyAt = at + 8;
        // A data chunk cut short by a truncated file still plays what is there.
        std::size_t const available = std::min<std::size_t>(size, bytes.size() - bodyAt);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16)
                return fail("format chunk too short");
            std::uint8_t const* body = bytes.data() + bodyAt;
            format.tag = read16(body);
            format.channels = read16(body + 2);
            format.sampleRate = read32(body + 4);
            format.bitsPerSample = read16(body + 14);
            if (format.tag == formatExtensible) {
                // The real sample tag lies at offset 24 of the extensible body, so 26 bytes must
                // be present.
                if (available < 26)
                    return fail("extensible format chunk too short");
                format.tag = read16(body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Only a view into the caller's bytes; a later data chunk replaces an earlier one.
            data = bytes.subspan(bodyAt, available);
            haveData = true;
        }
        // Nothing can follow a chunk that claims more than is left. Otherwise step over it: a body
        // at 20 with size 5 puts the next chunk at 26.
        if (size > bytes.size() - bodyAt)
            break;
        // Chunks are padded to an even length.
        at = bodyAt + size + (size & 1u);
    }
    if (!haveFormat)
        return fail("no format chunk");
    if (!haveData)
        return fail("no data chunk");
    bool const pcm = format.tag == formatPcm
        && (format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24
            || format.bitsPerSample == 32);
    bool const floating = format.tag == formatFloat && format.bitsPerSample == 32;
    if (!pcm && !floating)
        return fail("unsupported sample format " + std::to_string(format.tag) + " with "
            + std::to_string(format.bitsPerSample) + " bits");
    // Zero channels would also make frameBytes zero, and the frame count below divides by it.
    if (format.channels == 0 || format.channels > maximumChannels)
        return fail("unsupported channel count " + std::to_string(format.channels));
    if (format.sampleRate == 0 || format.sampleRate > maximumSampleRate)
        return fail("unsupported sample rate " + std::to_string(format.sampleRate));

    std::size_t const bytesPerSample = format.bitsPerSample / 8u;
    std::size_t const frameBytes = bytesPerSample * format.channels;
    // Rounds down, so an incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2
    // frames, and the last 2 bytes go unused.
    std::size_t const frames = data.size() / frameBytes;
    std::vector<float> samples;
    samples.reserve(frames * format.channels);
    for (std::size_t i = 0; i < frames * format.channels; ++i)
        samples.push_back(decodeSample(data.data() + i * bytesPerSample, format));
    return std::make_shared<AudioClip>(
        std::move(clipName), int(format.sampleRate), int(format.channels), std::move(samples));
}

std::vector<std::uint8_t> WavFile::write16(AudioClip const& clip)
{
    auto const channels = std::uint16_t(clip.channels());
    auto const dataBytes = std::uint32_t(clip.samples().size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), { 'R', 'I', 'F', 'F' });
    // The size leaves out the 8 bytes before its own end: 100 samples take 200 data bytes, so 236
    // is written in a file of 244.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
    put32(out, 16);
    put16(out, formatPcm);
    put16(out, channels);
    put32(out, std::uint32_t(clip.sampleRate()));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(out, std::uint32_t(clip.sampleRate()) * channels * 2);
    put16(out, std::uint16_t(channels * 2));
    put16(out, 16);
    out.insert(out.end(), { 'd', 'a', 't', 'a' });
    put32(out, dataBytes);
    for (float s : clip.samples()) {
        // Scaling by 32767 keeps +1 within 16 bits, where 32768 would not fit. The reader divides
        // by 32768, so a full-scale sample comes back slightly below 1.
        auto const v = std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, std::uint16_t(v));
    }
    return out;
}

} // namespace platform
