#include "content/pack/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace content {

namespace {

std::uint32_t readU32(std::span<std::uint8_t const> bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16
        | std::uint32_t(bytes[at + 3]) << 24;
}

std::uint16_t readU16(std::span<std::uint8_t const> bytes, std::size_t at)
{
    return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
}

bool tagAt(std::span<std::uint8_t const> bytes, std::size_t at, char const* tag)
{
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(value >> shift));
}

void putU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void putTag(std::vector<std::uint8_t>& out, char const* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(tag[i]));
}

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

struct Format {
    std::uint16_t tag;
    int channels;
    int sampleRate;
    int bits;
};

float sampleAt(std::span<std::uint8_t const> data, std::size_t at, Format const& format)
{
    switch (format.bits) {
    case 8:
        return float(int(data[at]) - 128) / 128.0f;
    case 16:
        return float(std::int16_t(readU16(data, at))) / 32768.0f;
    case 24: {
        std::int32_t value = std::int32_t(std::uint32_t(data[at]) << 8 | std::uint32_t(data[at + 1]) << 16
            | std::uint32_t(data[at + 2]) << 24);
        return float(value / 256) / 8388608.0f;
    }
    default: {
        std::uint32_t const raw = readU32(data, at);
        if (format.tag == formatFloat) {
            float value;
            std::memcpy(&value, &raw, sizeof value);
            return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
        }
        return float(double(std::int32_t(raw)) / 2147483648.0);
    }
    }
}

} // namespace

platform::Result<PcmAudio> WavFile::decode(std::span<std::uint8_t const> bytes)
{
    if (bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE"))
        return platform::fail("not a RIFF WAVE file");

    std::optional<Format> format;
    std::optional<std::span<std::uint8_t const>> data;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t const size = readU32(bytes, at + 4);
        std::size_t const body = at + 8;
        if (size > bytes.size() - body)
            return platform::fail("a chunk runs past the end of the file");
        if (tagAt(bytes, at, "fmt ")) {
            if (size < 16)
                return platform::fail("the format chunk is too short");
            Format read { readU16(bytes, body), readU16(bytes, body + 2), int(readU32(bytes, body + 4)),
                readU16(bytes, body + 14) };
            std::uint16_t const blockAlign = readU16(bytes, body + 12);
            if (read.tag == formatExtensible) {
                if (size < 40)
                    return platform::fail("the extensible format chunk is too short");
                read.tag = readU16(bytes, body + 24);
            }
            if (read.channels < 1 || read.channels > 2)
                return platform::fail("only mono and stereo audio is supported, not "
                    + std::to_string(read.channels) + " channels");
            if (read.sampleRate < 1000 || read.sampleRate > 768000)
                return platform::fail("unsupported sample rate " + std::to_string(read.sampleRate));
            bool const pcm = read.tag == formatPcm
                && (read.bits == 8 || read.bits == 16 || read.bits == 24 || read.bits == 32);
            bool const floating = read.tag == formatFloat && read.bits == 32;
            if (!pcm && !floating)
                return platform::fail("unsupported sample format " + std::to_string(read.tag) + " with "
                    + std::to_string(read.bits) + " bits");
            if (blockAlign != read.channels * read.bits / 8)
                return platform::fail("the block size does not match the sample format");
            format = read;
        } else if (tagAt(bytes, at, "data")) {
            data = bytes.subspan(body, size);
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    if (!format)
        return platform::fail("no format chunk");
    if (!data)
        return platform::fail("no data chunk");

    std::size_t const sampleBytes = std::size_t(format->bits / 8);
    std::size_t const frameBytes = sampleBytes * std::size_t(format->channels);
    std::size_t const frames = data->size() / frameBytes;
    PcmAudio audio;
    audio.sampleRate = format->sampleRate;
    audio.channels = format->channels;
    audio.samples.resize(frames * std::size_t(format->channels));
    for (std::size_t i = 0; i < audio.samples.size(); ++i)
        audio.samples[i] = sampleAt(*data, i * sampleBytes, *format);
    return audio;
}

platform::Result<PcmAudio> WavFile::read(std::filesystem::path const& path)
{
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(path, error);
    if (error)
        return platform::fail(path.string() + ": " + error.message());
    if (size > maxFileBytes)
        return platform::fail(path.string() + ": larger than " + std::to_string(maxFileBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        return platform::fail(path.string() + ": cannot be read");
    auto audio = decode(bytes);
    if (!audio)
        return platform::fail(path.string() + ": " + audio.error().message);
    return audio;
}

std::vector<std::uint8_t> WavFile::encode(PcmAudio const& audio)
{
    int const channels = std::clamp(audio.channels, 1, 2);
    std::uint32_t const dataBytes = std::uint32_t(audio.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, formatPcm);
    putU16(out, std::uint16_t(channels));
    putU32(out, std::uint32_t(audio.sampleRate));
    putU32(out, std::uint32_t(audio.sampleRate * channels * 2));
    putU16(out, std::uint16_t(channels * 2));
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float sample : audio.samples) {
        float const clipped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        auto const value = std::int16_t(std::lround(clipped * 32767.0f));
        putU16(out, std::uint16_t(value));
    }
    return out;
}

platform::Result<void> WavFile::write(std::filesystem::path const& path, PcmAudio const& audio)
{
    std::vector<std::uint8_t> const bytes = encode(audio);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()))
            || !out.flush())
            return platform::fail(temporary.string() + ": cannot be written");
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return platform::fail(path.string() + ": " + error.message());
    }
    return {};
}

} // namespace content
