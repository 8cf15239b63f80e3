// Crypto.cpp: PBKDF2 and AES-256-CBC through OpenSSL's EVP interface.
#include "platform/data/Crypto.h"

#include <openssl/evp.h>

#include <memory>

namespace platform {

namespace {

// Lets unique_ptr free the OpenSSL context on every return path, failures included.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

enum class Direction { Encrypt, Decrypt };

// Shared by both directions so they apply the same size checks. Without padding the output is
// exactly as long as the input.
Result<std::vector<std::uint8_t>> runCipher(Direction direction, std::span<const std::uint8_t> key,
    std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data)
{
    if (key.size() != 32)
        return fail("AES-256 needs a 32-byte key, got " + std::to_string(key.size()));
    if (iv.size() != 16)
        return fail("AES-CBC needs a 16-byte initialisation vector, got " + std::to_string(iv.size()));
    if (data.size() % 16 != 0)
        return fail(
            "AES-CBC without padding needs a multiple of 16 bytes, got " + std::to_string(data.size()));
    std::vector<std::uint8_t> out(data.size());
    // Returns after the key and vector checks, so a wrong size is reported even for empty data.
    if (data.empty())
        return out;

    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return fail("could not create a cipher context");
    int const encrypt = direction == Direction::Encrypt ? 1 : 0;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt) != 1)
        return fail("could not set up AES-256-CBC");
    // OpenSSL pads by default: 16 bytes would encrypt to 32 and overrun the buffer sized for 16,
    // and decrypting would expect padding to strip.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size()))
        != 1)
        return fail("AES-256-CBC failed");
    // Still needed with padding off: it ends the operation and fails if a partial block is left
    // over.
    int finished = 0;
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &finished) != 1)
        return fail("AES-256-CBC failed at the final block");
    // Trims the buffer to the byte counts OpenSSL reported.
    out.resize(static_cast<std::size_t>(written + finished));
    return out;
}

} // namespace

Result<std::vector<std::uint8_t>> Crypto::pbkdf2HmacSha1(
    std::string_view password, std::span<const std::uint8_t> salt, int iterations, std::size_t keyLength)
{
    if (iterations <= 0)
        return fail("PBKDF2 needs a positive iteration count");
    std::vector<std::uint8_t> key(keyLength);
    // The iteration count is checked first, so a bad count fails even when no key bytes are
    // wanted.
    if (keyLength == 0)
        return key;
    // OpenSSL takes a non-null salt pointer even for an empty salt.
    static std::uint8_t const noSalt = 0;
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
            salt.empty() ? &noSalt : salt.data(), static_cast<int>(salt.size()), iterations, EVP_sha1(),
            static_cast<int>(keyLength), key.data())
        != 1)
        return fail("PBKDF2-HMAC-SHA1 failed");
    return key;
}

Result<std::vector<std::uint8_t>> Crypto::aes256CbcEncrypt(
    std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data)
{
    // Decrypting needs the same key and vector. Equal data under an equal key and vector gives
    // equal output.
    return runCipher(Direction::Encrypt, key, iv, data);
}

Result<std::vector<std::uint8_t>> Crypto::aes256CbcDecrypt(
    std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data)
{
    // Success does not show that the key was right: with no padding to check, a wrong key gives
    // meaningless bytes rather than an error.
    return runCipher(Direction::Decrypt, key, iv, data);
}

std::vector<std::uint8_t> Crypto::bytesOf(std::string_view text)
{
    // Copies exactly the view's bytes, adding no terminator, so the result's size is text.size();
    // runCipher() relies on exact key and vector sizes.
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace platform
