// Cryptography.h: the save-file cipher: AES-256-CBC under a PBKDF2 key, Base64 on the outside.
#pragma once

#include "platform/core/Result.h"

#include <string>
#include <string_view>

namespace Umbo {

class Device;

// The key is PBKDF2-HMAC-SHA1 of the settings' passwordHash and saltKey (1000 iterations, 32
// bytes), the vector the bytes of viKey, both from the settings at the time of the call (the last
// key is cached with its strings). Calls may run on any thread.
class Cryptography final {
public:
    Cryptography() = delete;

    // Whether the settings' strings can make a key and a vector (a salt of 8 bytes or more, a
    // vector of 16); settings that cannot are a fault of the program, not of any file.
    [[nodiscard]] static platform::Result<void> CheckSettings(Device const& settings);

    // Zero padding: a partial last block is filled with NUL bytes, a whole one gets nothing added.
    [[nodiscard]] static platform::Result<std::string> Encrypt(std::string_view input);
    [[nodiscard]] static platform::Result<std::string> Encrypt(
        std::string_view input, Device const& settings);

    // Fails on text that is not Base64 and on ciphertext that is not whole blocks. Trailing NUL
    // characters are removed; bytes that are not UTF-8 become U+FFFD.
    [[nodiscard]] static platform::Result<std::string> Decrypt(std::string_view encryptedText);
    [[nodiscard]] static platform::Result<std::string> Decrypt(
        std::string_view encryptedText, Device const& settings);
};

} // namespace Umbo
