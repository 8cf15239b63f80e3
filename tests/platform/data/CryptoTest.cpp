// PBKDF2, AES-256-CBC without padding and Base64, against vectors made with the openssl tool.
#include "platform/data/Crypto.h"
#include "platform/data/Base64.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the high four bits first, so 0xC5 becomes "C5". The digits are upper case because the
// result is compared as text with expectedKey.
std::string hexOf(Bytes const& bytes)
{
    static char const digits[] = "0123456789ABCDEF";
    std::string out;
    for (auto byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

// The save-file cipher's default strings.
std::string const password = "00110011001100110011";
std::string const salt = "000111000111000111";
// Used byte for byte as the CBC initialization vector, so it must be exactly 16 characters long,
// the size of one AES block.
std::string const vector16 = "1110001110001110";

// openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:00110011001100110011
//     -kdfopt salt:000111000111000111 -kdfopt iter:1000 PBKDF2
std::string const expectedKey = "C579A77D0E4585BE6CF43B86396518088CD496706E81C737FBC3162D639CC1EA";

} // namespace

TEST(Crypto, DerivesThePbkdf2KeyOfTheOpensslTool)
{
    auto key = platform::Crypto::pbkdf2HmacSha1(password, platform::Crypto::bytesOf(salt), 1000, 32);
    ASSERT_TRUE(key);
    EXPECT_EQ(hexOf(*key), expectedKey);
    // An iteration count of 0 gives no key at all, so the result has to be checked before it is
    // used.
    EXPECT_FALSE(platform::Crypto::pbkdf2HmacSha1(password, platform::Crypto::bytesOf(salt), 0, 32));
}

// Derives its key with the same inputs as the test above. If both fail, look at the derivation
// first, because a wrong key also changes every block here.
TEST(Crypto, EnciphersAsTheOpensslTool)
{
    auto key = *platform::Crypto::pbkdf2HmacSha1(password, platform::Crypto::bytesOf(salt), 1000, 32);
    auto const iv = platform::Crypto::bytesOf(vector16);
    // The save-file JSON, zero-filled to 48 bytes:
    // printf '{"enableMusic":true,"enableSound":true}\0\0\0\0\0\0\0\0\0' | openssl enc -aes-256-cbc -nopad
    //     -K C579A77D...C1EA -iv 31313130303031313130303031313130 | base64 -w0
    std::string plain = R"({"enableMusic":true,"enableSound":true})";
    // The cipher adds no padding, so the caller must bring the text to a multiple of 16 bytes. The
    // 39 characters of JSON get 9 zero bytes, which makes three blocks.
    plain.resize(48, '\0');
    auto cipher = platform::Crypto::aes256CbcEncrypt(key, iv, platform::Crypto::bytesOf(plain));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(platform::Base64::encode(*cipher),
        "DUPfeTWNf7PY5f1bl3nSDEEX0hIMoyp3UR5nDIynuEyqxJ/v0n0nj5RPwG5WmCp1");
    auto back = platform::Crypto::aes256CbcDecrypt(key, iv, *cipher);
    ASSERT_TRUE(back);
    // plain includes the zero bytes, so this also pins that decryption returns them. Whoever wants
    // only the JSON has to cut them off.
    EXPECT_EQ(std::string(back->begin(), back->end()), plain);

    // Zero bytes are a multiple of 16 as well, so empty data succeeds with empty output and must
    // not be taken for a refusal.
    auto empty = platform::Crypto::aes256CbcEncrypt(key, iv, {});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

// Each row has just one wrong size and valid sizes elsewhere, so a refusal can be put down to that
// one. The 16-byte key would fit AES-128, but these functions accept only 32 bytes.
TEST(Crypto, RefusesBadSizes)
{
    Bytes const key(32, 1), iv(16, 2), block(16, 3);
    struct Case {
        const char* name;
        Bytes key, iv, data;
    };
    Case const cases[] = {
        { "data not a multiple of 16", key, iv, Bytes(17, 0) },
        { "short key", Bytes(16, 1), iv, block },
        { "short vector", key, Bytes(15, 2), block },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(platform::Crypto::aes256CbcEncrypt(c.key, c.iv, c.data));
        EXPECT_FALSE(platform::Crypto::aes256CbcDecrypt(c.key, c.iv, c.data));
    }
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabet)
{
    struct Case {
        std::string plain;
        std::string text;
    };
    // The rows go through the three possible remainders of the length divided by 3, which give no,
    // two or one padding sign. In the last row the bits split into the values 62, 63, 62, 63,
    // which covers + and /, the two signs that differ in the URL variant.
    Case const cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "\xFB\xFF\xBF", "+/+/" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(platform::Base64::encode(platform::Crypto::bytesOf(c.plain)), c.text);
        auto back = platform::Base64::decode(c.text);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
    }
}

// Decoding is strict: wrong lengths, padding that is too long or not at the end, white space, the
// URL signs - and _, and bytes outside ASCII all give no result. The last text is four bytes long,
// so its length passes and only the alphabet check can refuse it.
TEST(Base64, RejectsMalformedText)
{
    for (char const* text :
        { "abc", "Zg=", "Z===", "====", "Zg==Zg==", "Zm 9v", "Zm9v\n", "Zm-_", "Zm=v", "Zg\xC3\xA9" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(platform::Base64::decode(text));
    }
}
