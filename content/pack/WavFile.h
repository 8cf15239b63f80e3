// WavFile.h: WAV files to and from the pack's plain audio, through the engine's WAV codec.
#pragma once

#include "content/pack/PcmAudio.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace content {

class WavFile {
public:
    // Files past this size are refused rather than read into memory.
    static constexpr std::uintmax_t maxFileBytes = 512ull * 1024 * 1024;

    // 8-, 16-, 24- and 32-bit PCM and 32-bit float; a damaged file fails with a reason.
    [[nodiscard]] static platform::Result<PcmAudio> decode(std::span<std::uint8_t const> bytes);
    [[nodiscard]] static platform::Result<PcmAudio> read(std::filesystem::path const& path);

    // 16-bit PCM; samples outside [-1, 1] are clipped.
    static std::vector<std::uint8_t> encode(PcmAudio const& audio);
    // Writes through a temporary file, so a failed write leaves an older file whole.
    [[nodiscard]] static platform::Result<void> write(
        std::filesystem::path const& path, PcmAudio const& audio);
};

} // namespace content
