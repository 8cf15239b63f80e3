// Crypto.h: the cipher primitives (PBKDF2-HMAC-SHA1 and AES-256-CBC without padding) over OpenSSL.
#pragma once

#include "platform/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class Crypto {
public:
    // RFC 2898 key derivation with HMAC-SHA1. Fails on a non-positive iteration count or an
    // OpenSSL error; any salt length is accepted here (callers that need a minimum check it).
    [[nodiscard]] static Result<std::vector<std::uint8_t>> pbkdf2HmacSha1(
        std::string_view password, std::span<const std::uint8_t> salt, int iterations, std::size_t keyLength);

    // AES-256 in CBC mode with no padding: the key must be 32 bytes, the vector 16, and the data a
    // multiple of 16 bytes (empty data gives empty output); anything else fails.
    [[nodiscard]] static Result<std::vector<std::uint8_t>> aes256CbcEncrypt(std::span<const std::uint8_t> key,
        std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data);
    [[nodiscard]] static Result<std::vector<std::uint8_t>> aes256CbcDecrypt(std::span<const std::uint8_t> key,
        std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data);

    // The bytes of a text as they stand (UTF-8 stays UTF-8), for keys, salts and vectors.
    static std::vector<std::uint8_t> bytesOf(std::string_view text);
};

} // namespace platform
