// Base64.h: Base64 text of bytes, standard alphabet with '=' padding and no line breaks.
#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Base64 {
public:
    static std::string encode(std::span<const std::uint8_t> bytes);
    // Strict: the length must be a multiple of 4, only the standard alphabet, '=' only at the end
    // (at most two), no white space. Anything else fails.
    [[nodiscard]] static Result<std::vector<std::uint8_t>> decode(std::string_view text);
};

} // namespace platform
