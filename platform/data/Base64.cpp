// Base64.cpp: the standard Base64 alphabet, written and read strictly.
#include "platform/data/Base64.h"

#include <array>

namespace platform {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet at compile time: 'A' maps to 0 and '/' to 63. Everything else, '='
// included, stays -1, which decode() treats as invalid.
constexpr std::array<int, 256> makeDecodeTable()
{
    std::array<int, 256> table {};
    table.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    return table;
}

constexpr auto decodeTable = makeDecodeTable();

} // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes)
{
    std::string out;
    // Every started group of three bytes takes four characters, so 4 bytes reserve (4 + 2) / 3 * 4
    // = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Packs 24 bits with the first byte on top, then cuts them into four 6-bit digits: "Man"
        // becomes "TWFu".
        std::uint32_t const group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += alphabet[(group >> 6) & 63];
        out += alphabet[group & 63];
    }
    std::size_t const rest = bytes.size() - i;
    // Eight bits need two digits, the second filled up with zero bits: "M" becomes "TQ==".
    if (rest == 1) {
        std::uint32_t const group = bytes[i] << 16;
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        // Sixteen bits need three digits: "Ma" becomes "TWE=".
        std::uint32_t const group = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += alphabet[(group >> 6) & 63];
        out += '=';
    }
    return out;
}

Result<std::vector<std::uint8_t>> Base64::decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return fail("Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
    std::size_t padding = 0;
    // Only the last two characters can count as padding. An '=' anywhere earlier is looked up as a
    // digit and fails, so "A===" is refused.
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::size_t const dataLength = text.size() - padding;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int digits = 0;
        for (std::size_t j = i; j < i + 4; ++j) {
            // Padding shifts in zero bits, so the real bytes sit in the same places as in a full
            // group.
            if (j >= dataLength) {
                group <<= 6;
                continue;
            }
            // The cast keeps characters above 127 from becoming negative indexes where char is
            // signed.
            int const digit = decodeTable[static_cast<unsigned char>(text[j])];
            if (digit < 0)
                return fail("Base64 text has an invalid character at " + std::to_string(j));
            group = (group << 6) | static_cast<std::uint32_t>(digit);
            ++digits;
        }
        // At least two digits were read by now, so the first byte is complete; each further digit
        // completes one more. The casts keep the low 8 bits.
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (digits >= 3)
            out.push_back(static_cast<std::uint8_t>(group >> 8));
        if (digits == 4)
            out.push_back(static_cast<std::uint8_t>(group));
    }
    return out;
}

} // namespace platform
