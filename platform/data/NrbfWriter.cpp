// NrbfWriter.cpp: record and field encoding.
#include "platform/data/NrbfWriter.h"

#include <bit>
#include <cstring>

namespace platform {

// Appends records and fields to one growing buffer, which take() finally moves out. Numbers are
// split into bytes, lowest first, and floating-point values go through the integer methods as raw
// bits. The header takes 17 bytes: the record code and four integers, in the order
// NrbfReader::header checks them.
void NrbfWriter::header(std::int32_t rootId)
{
    byte(NrbfRecord::SerializedStreamHeader);
    int32(rootId);
    int32(-1);
    int32(1);
    int32(0);
}

void NrbfWriter::objectString(std::int32_t id, std::string_view text)
{
    byte(NrbfRecord::BinaryObjectString);
    int32(id);
    lengthPrefixedString(text);
}

void NrbfWriter::int32(std::int32_t value)
{
    auto const bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        byte(static_cast<std::uint8_t>(bits >> shift));
}

void NrbfWriter::int64(std::int64_t value)
{
    auto const bits = static_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8)
        byte(static_cast<std::uint8_t>(bits >> shift));
}

void NrbfWriter::single(float value)
{
    int32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value)));
}

void NrbfWriter::float64(double value)
{
    int64(static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(value)));
}

void NrbfWriter::lengthPrefixedString(std::string_view text)
{
    auto length = static_cast<std::uint32_t>(text.size());
    // The body runs at least once, so empty text still writes a zero length byte. A length of 300
    // writes AC, then 02.
    do {
        std::uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0)
            group |= 0x80;
        byte(group);
    } while (length != 0);
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

} // namespace platform
