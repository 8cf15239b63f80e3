// tests/Umbo/File/Scripts/CryptographyTest.cpp
#include "Umbo/File/Scripts/Cryptography.h"

#include "Umbo/File/Scripts/Device.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Computed with the openssl command line from the default settings strings, not with this code:
//   KEY=$(openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:00110011001100110011
//         -kdfopt salt:000111000111000111 -kdfopt iter:1000 PBKDF2 | tr -d ':')   (one line)
//   IV=$(printf 1110001110001110 | xxd -p)
//   printf '%s' "$PLAIN" > p.bin; truncate -s <next multiple of 16> p.bin
//   openssl enc -aes-256-cbc -nopad -K $KEY -iv $IV -in p.bin | base64 -w0
struct Vector {
    char const* plain;
    char const* base64;
};

constexpr Vector vectors[] = {
    { R"({"enableMusic":true,"enableSound":true})",
        "DUPfeTWNf7PY5f1bl3nSDEEX0hIMoyp3UR5nDIynuEyqxJ/v0n0nj5RPwG5WmCp1" },
    { "a", "UD6Zipg9RE7j0UtjvIXazg==" },
    { "", "" },
};

} // namespace

TEST(Cryptography, MatchesOpensslWithDefaultSettings)
{
    Umbo::Device const settings;
    for (auto const& v : vectors) {
        SCOPED_TRACE(v.plain);
        auto const cipher = Umbo::Cryptography::Encrypt(v.plain, settings);
        ASSERT_TRUE(cipher.ok()) << cipher.error().message;
        EXPECT_EQ(*cipher, v.base64);
        auto const plain = Umbo::Cryptography::Decrypt(v.base64, settings);
        ASSERT_TRUE(plain.ok()) << plain.error().message;
        EXPECT_EQ(*plain, v.plain);
    }
}

TEST(Cryptography, PadsToWholeBlocks)
{
    Umbo::Device const settings;
    struct Case {
        std::size_t bytes;
        std::size_t base64Length;
    };
    constexpr Case cases[] = { { 1, 24 }, { 16, 24 }, { 17, 44 }, { 32, 44 }, { 33, 64 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.bytes);
        auto const cipher = Umbo::Cryptography::Encrypt(std::string(c.bytes, 'x'), settings);
        ASSERT_TRUE(cipher.ok());
        EXPECT_EQ(cipher->size(), c.base64Length);
        EXPECT_EQ(*Umbo::Cryptography::Encrypt(std::string(c.bytes, 'x'), settings), *cipher);
    }
    // Trailing NULs are indistinguishable from padding and are lost.
    auto const withNul = Umbo::Cryptography::Encrypt(std::string("ab\0\0", 4), settings);
    EXPECT_EQ(*Umbo::Cryptography::Decrypt(*withNul, settings), "ab");
}

TEST(Cryptography, RejectsBadInputAndBadSettings)
{
    Umbo::Device const settings;
    for (char const* text : { "abc", "UD6Zipg9RE7j0Utj", "!!!!", "UD6Zipg9RE7j0UtjvIXazg" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Umbo::Cryptography::Decrypt(text, settings).ok());
    }

    Umbo::Device shortSalt;
    shortSalt.saltKey = "0001110";
    EXPECT_FALSE(Umbo::Cryptography::Encrypt("a", shortSalt).ok());
    Umbo::Device shortVector;
    shortVector.viKey = "111000111000111";
    EXPECT_FALSE(Umbo::Cryptography::Encrypt("a", shortVector).ok());
    EXPECT_FALSE(Umbo::Cryptography::Decrypt("UD6Zipg9RE7j0UtjvIXazg==", shortVector).ok());

    // Other strings decipher to noise, which is no error here; the JSON reader rejects it later.
    Umbo::Device other;
    other.passwordHash = "11111111111111111111";
    auto const noise = Umbo::Cryptography::Decrypt("UD6Zipg9RE7j0UtjvIXazg==", other);
    ASSERT_TRUE(noise.ok());
    EXPECT_NE(*noise, "a");
}
