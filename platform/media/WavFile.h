// WavFile.h: reads RIFF/WAVE audio (PCM 8/16/24/32-bit or 32-bit float) into an AudioClip.
#pragma once

#include "platform/core/Result.h"
#include "platform/media/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class WavFile {
public:
    // Damaged or unsupported data fails with a message naming what is wrong; it never throws.
    [[nodiscard]] static Result<std::shared_ptr<AudioClip>> read(
        std::span<std::uint8_t const> bytes, std::string clipName);

    // 16-bit PCM, for tools and tests that need a file to read back.
    static std::vector<std::uint8_t> write16(AudioClip const& clip);
};

} // namespace platform
