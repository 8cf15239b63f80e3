/*
 * Converts between WAV bytes or files and PcmAudio by wrapping the engine's codec and file access.
 * Reading checks the size, loads the bytes and passes them to decode; writing encodes in memory
 * first, then stores the result.
 */
#include "content/pack/WavFile.h"

#include "platform/data/Files.h"
#include "platform/media/AudioClip.h"
#include "platform/media/WavFile.h"

#include <string>
#include <system_error>

namespace content {

platform::Result<PcmAudio> WavFile::decode(std::span<std::uint8_t const> bytes)
{
    // The platform qualifier matters: a bare WavFile here would name this class, not the engine's
    // codec.
    auto clip = platform::WavFile::read(bytes, "wav");
    if (!clip)
        return platform::fail(clip.error().message);
    PcmAudio audio;
    audio.sampleRate = (*clip)->sampleRate();
    audio.channels = (*clip)->channels();
    audio.samples = (*clip)->samples();
    return audio;
}

platform::Result<PcmAudio> WavFile::read(std::filesystem::path const& path)
{
    // With an error code, a missing file becomes a failed result instead of an exception.
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(path, error);
    if (error)
        return platform::fail(path.string() + ": " + error.message());
    // Checked before loading; a file of exactly maxFileBytes still passes.
    if (size > maxFileBytes)
        return platform::fail(path.string() + ": larger than " + std::to_string(maxFileBytes) + " bytes");
    auto bytes = platform::Files::readAllBytes(path.string());
    if (!bytes)
        return platform::fail(path.string() + ": " + bytes.error().message);
    auto audio = decode(*bytes);
    if (!audio)
        return platform::fail(path.string() + ": " + audio.error().message);
    return audio;
}

std::vector<std::uint8_t> WavFile::encode(PcmAudio const& audio)
{
    return platform::WavFile::write16(
        platform::AudioClip("wav", audio.sampleRate, audio.channels, audio.samples));
}

platform::Result<void> WavFile::write(std::filesystem::path const& path, PcmAudio const& audio)
{
    return platform::Files::writeAllBytes(path.string(), encode(audio));
}

} // namespace content
