// NrbfReader.cpp: field decoding with bounds checks.
#include "platform/data/NrbfReader.h"

#include <bit>

namespace platform {

// Decodes little-endian fields from a byte span through one shared cursor, m_offset. The integer
// reads check the remaining bytes first and leave the cursor still when they fail; single and
// float64 read an integer and reinterpret its bits. Failures come back as error results, and the
// truncation message reports the offset at which the failed read began.
Error NrbfReader::truncated(std::string_view what) const
{
    return fail("record stream: truncated at byte " + std::to_string(m_offset) + " (reading "
        + std::string(what) + ")");
}

Result<std::int32_t> NrbfReader::header()
{
    auto record = byte();
    if (!record)
        return record.error();
    if (*record != NrbfRecord::SerializedStreamHeader)
        return fail("record stream: no serialization header");
    // Testing the last read covers all four: an int32 that fails consumes nothing, so the ones
    // after it fail too.
    auto root = int32();
    auto headerId = int32();
    auto major = int32();
    auto minor = int32();
    if (!minor)
        return minor.error();
    if (*headerId != -1 || *major != 1 || *minor != 0)
        return fail("record stream: unexpected header (header id " + std::to_string(*headerId) + ", version "
            + std::to_string(*major) + "." + std::to_string(*minor) + ")");
    return *root;
}

Result<std::uint8_t> NrbfReader::byte()
{
    if (remaining() < 1)
        return truncated("a byte");
    return m_bytes[m_offset++];
}

Result<std::uint8_t> NrbfReader::peek() const
{
    if (remaining() < 1)
        return truncated("a record type");
    return m_bytes[m_offset];
}

Result<std::int32_t> NrbfReader::int32()
{
    if (remaining() < 4)
        return truncated("a 32-bit integer");
    std::uint32_t bits = 0;
    // The lowest byte comes first: 01 02 00 00 gives 1 | 2 << 8 = 513.
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(m_bytes[m_offset++]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

Result<std::int32_t> NrbfReader::peekInt32() const
{
    // Reading from a copy moves the copy's offset and leaves this reader's alone; the span is a
    // view, so no bytes are duplicated.
    NrbfReader ahead = *this;
    return ahead.int32();
}

Result<std::int64_t> NrbfReader::int64()
{
    if (remaining() < 8)
        return truncated("a 64-bit integer");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(m_bytes[m_offset++]) << (8 * i);
    return static_cast<std::int64_t>(bits);
}

Result<float> NrbfReader::single()
{
    auto bits = int32();
    if (!bits)
        return bits.error();
    // Reinterprets the bits without converting the number: 0x3F800000 becomes 1.0f.
    return std::bit_cast<float>(static_cast<std::uint32_t>(*bits));
}

Result<double> NrbfReader::float64()
{
    auto bits = int64();
    if (!bits)
        return bits.error();
    return std::bit_cast<double>(static_cast<std::uint64_t>(*bits));
}

Result<bool> NrbfReader::boolean()
{
    auto value = byte();
    if (!value)
        return value.error();
    if (*value > 1)
        return fail("record stream: boolean byte " + std::to_string(*value) + " is neither 0 nor 1");
    return *value == 1;
}

Result<std::string> NrbfReader::lengthPrefixedString()
{
    std::uint64_t length = 0;
    // Low groups come first: AC 02 gives 0x2C | 2 << 7 = 300. Five groups can carry 35 bits, hence
    // the 64-bit accumulator and the range check after the loop.
    for (int group = 0;; ++group) {
        if (group == 5)
            return fail("record stream: string length runs past five 7-bit groups");
        auto next = byte();
        if (!next)
            return next.error();
        length |= static_cast<std::uint64_t>(*next & 0x7F) << (7 * group);
        if ((*next & 0x80) == 0)
            break;
    }
    if (length > 0x7FFFFFFF)
        return fail("record stream: string length " + std::to_string(length) + " is out of range");
    // Must precede building the string, which would otherwise read past the span. The prefix has
    // already been consumed when this fails.
    if (length > remaining())
        return fail("record stream: string length " + std::to_string(length) + " runs past the "
            + std::to_string(remaining()) + " bytes left");
    std::string text(
        reinterpret_cast<char const*>(m_bytes.data() + m_offset), static_cast<std::size_t>(length));
    m_offset += static_cast<std::size_t>(length);
    return text;
}

} // namespace platform
