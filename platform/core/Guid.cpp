/*
 * Makes, reads and prints 16-byte identifiers. newGuid() fills the bytes at random and then stamps
 * the version and variant bits, parse() turns hyphenated text into bytes, and toString() does the
 * reverse, in lower case whatever case was read. Both text functions use the same byte order: the
 * first two digits are byte 0.
 */
#include "platform/core/Guid.h"

#include <mutex>
#include <random>

namespace platform {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr bool isDashPosition(std::size_t i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}

} // namespace

Guid Guid::newGuid()
{
    // Its own generator, seeded once from the system: GUIDs may be made on any thread.
    static std::mutex mutex;
    // The cast comes before the shift because shifting a 32-bit value by 32 is undefined.
    static std::mt19937_64 generator { std::random_device {}()
        ^ (std::uint64_t(std::random_device {}()) << 32) };
    Guid guid;
    {
        std::lock_guard lock(mutex);
        for (std::size_t i = 0; i < 16; i += 8) {
            auto bits = generator();
            for (std::size_t b = 0; b < 8; ++b)
                guid.m_bytes[i + b] = static_cast<std::uint8_t>(bits >> (8 * b));
        }
    }
    // The version goes in the high nibble and the low one stays random: 0xAB becomes 0x4B.
    guid.m_bytes[6] = static_cast<std::uint8_t>((guid.m_bytes[6] & 0x0F) | 0x40);
    // The top two bits become 10, the standard variant: 0xFF becomes 0xBF.
    guid.m_bytes[8] = static_cast<std::uint8_t>((guid.m_bytes[8] & 0x3F) | 0x80);
    return guid;
}

Result<Guid> Guid::parse(std::string_view text)
{
    if (text.size() != 36)
        return fail(
            "A GUID has 36 characters (8-4-4-4-12), this text has " + std::to_string(text.size()) + ".");
    Guid guid;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isDashPosition(i)) {
            if (text[i] != '-')
                return fail("A GUID has hyphens after 8, 12, 16 and 20 digits.");
            continue;
        }
        int high = hexValue(text[i]);
        int low = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        if (high < 0 || low < 0)
            return fail("A GUID holds hexadecimal digits only.");
        // "7f" gives 7 * 16 + 15 = 127. The length check and the four hyphens leave 32 digits, so
        // byte ends at 16, the size of the array.
        guid.m_bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
        ++i;
    }
    return guid;
}

bool Guid::isEmpty() const
{
    for (auto b : m_bytes) {
        if (b != 0)
            return false;
    }
    return true;
}

std::string Guid::toString() const
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[m_bytes[i] >> 4];
        text += digits[m_bytes[i] & 0x0F];
    }
    return text;
}

} // namespace platform
