#include "Umbo/File/Scripts/Cryptography.h"

#include "Umbo/File/Scripts/Device.h"
#include "platform/data/Base64.h"
#include "platform/data/Crypto.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace Umbo {

namespace {

// Iterations and key length are part of the file format: changing either yields another key, and
// existing files no longer decipher.
constexpr int iterations = 1000;
constexpr std::size_t keyLength = 32;
constexpr std::size_t blockLength = 16;
// PBKDF2 as the settings expect it refuses salts shorter than this.
constexpr std::size_t shortestSalt = 8;

struct Keys {
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> vector;
};

// The derivation costs about a millisecond, so the last key is kept with the strings it came
// from; other strings derive afresh.
platform::Result<std::vector<std::uint8_t>> derivedKey(
    std::string const& password, std::vector<std::uint8_t> const& salt)
{
    // One entry is enough while the settings stay the same; password and salt are stored beside
    // the key because both must match for it to be reused.
    struct Cache {
        std::mutex mutex;
        std::string password;
        std::vector<std::uint8_t> salt;
        std::vector<std::uint8_t> key;
    };
    static Cache cache;
    // The lock is held through the derivation too, so threads asking for the same new key wait for
    // the first one and then find it cached.
    std::lock_guard const lock(cache.mutex);
    if (!cache.key.empty() && cache.password == password && cache.salt == salt)
        return cache.key;
    // The cache is written only after this succeeds, so a failed derivation leaves the earlier
    // entry whole and is tried again on the next call.
    auto key = platform::Crypto::pbkdf2HmacSha1(password, salt, iterations, keyLength);
    if (!key)
        return key.error();
    cache.password = password;
    cache.salt = salt;
    cache.key = *key;
    return key;
}

platform::Result<Keys> deriveKeys(Device const& settings)
{
    // Lengths are checked in bytes, and the salt before the costly derivation, so that a bad
    // setting gives an error naming it.
    auto const salt = platform::Crypto::bytesOf(settings.saltKey);
    if (salt.size() < shortestSalt)
        return platform::fail(
            "The cipher's salt must be at least 8 bytes long, saltKey has " + std::to_string(salt.size()));
    auto key = derivedKey(settings.passwordHash, salt);
    if (!key)
        return key.error();
    auto vector = platform::Crypto::bytesOf(settings.viKey);
    if (vector.size() != blockLength)
        return platform::fail("The cipher's initialisation vector must be 16 bytes long, viKey has "
            + std::to_string(vector.size()));
    return Keys { std::move(key).value(), std::move(vector) };
}

// Well-formed UTF-8 stays as it is; each byte of a broken sequence becomes U+FFFD.
std::string sanitizedUtf8(std::vector<std::uint8_t> const& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    auto continuation = [&](std::size_t at) { return at < bytes.size() && (bytes[at] & 0xC0) == 0x80; };
    while (i < bytes.size()) {
        std::uint8_t const lead = bytes[i];
        std::size_t length = 0;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        bool valid = length > 0;
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = continuation(i + k);
        // The second byte decides the cases the lead byte cannot: after E0 it rules out overlong
        // forms, after ED the surrogates. ED A0 80 therefore yields three replacement characters.
        if (valid && length == 3) {
            std::uint8_t const second = bytes[i + 1];
            valid = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second > 0x9F);
        }
        // Likewise F0 needs a second byte of at least 90 to avoid an overlong form, and F4 at most
        // 8F to stay within U+10FFFF.
        if (valid && length == 4) {
            std::uint8_t const second = bytes[i + 1];
            valid = !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second > 0x8F);
        }
        if (!valid) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a valid character starting inside the broken sequence
            // is still found.
            ++i;
            continue;
        }
        out.append(reinterpret_cast<char const*>(bytes.data() + i), length);
        i += length;
    }
    return out;
}

} // namespace

platform::Result<void> Cryptography::CheckSettings(Device const& settings)
{
    // The key is cached, so the reading that follows derives nothing again.
    if (auto keys = deriveKeys(settings); !keys)
        return keys.error();
    return {};
}

platform::Result<std::string> Cryptography::Encrypt(std::string_view input)
{
    return Encrypt(input, Device::instance());
}

platform::Result<std::string> Cryptography::Encrypt(std::string_view input, Device const& settings)
{
    auto keys = deriveKeys(settings);
    if (!keys)
        return keys.error();
    std::vector<std::uint8_t> plain(input.begin(), input.end());
    // Rounds up to whole blocks: 20 bytes become 32, while 16 stay 16 and an empty input stays
    // empty.
    plain.resize((plain.size() + blockLength - 1) / blockLength * blockLength, 0);
    auto cipher = platform::Crypto::aes256CbcEncrypt(keys->key, keys->vector, plain);
    if (!cipher)
        return cipher.error();
    return platform::Base64::encode(*cipher);
}

platform::Result<std::string> Cryptography::Decrypt(std::string_view encryptedText)
{
    return Decrypt(encryptedText, Device::instance());
}

platform::Result<std::string> Cryptography::Decrypt(std::string_view encryptedText, Device const& settings)
{
    auto cipher = platform::Base64::decode(encryptedText);
    if (!cipher)
        return platform::fail("The enciphered text is not Base64: " + cipher.error().message);
    if (cipher->size() % blockLength != 0)
        return platform::fail(
            "The enciphered text is not whole 16-byte blocks (" + std::to_string(cipher->size()) + " bytes)");
    auto keys = deriveKeys(settings);
    if (!keys)
        return keys.error();
    auto plain = platform::Crypto::aes256CbcDecrypt(keys->key, keys->vector, *cipher);
    if (!plain)
        return plain.error();
    std::string text = sanitizedUtf8(*plain);
    // The padding length is not stored, so NULs that ended the original text go as well.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

} // namespace Umbo
