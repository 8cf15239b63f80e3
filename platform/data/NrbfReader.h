// NrbfReader.h: a bounds-checked cursor over MS-NRBF bytes; every read fails cleanly at the end.
#pragma once

#include "platform/core/Result.h"
#include "platform/data/NrbfRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

class NrbfReader {
public:
    explicit NrbfReader(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    {
    }

    // The SerializedStreamHeader record, which must be header id -1, version 1.0: the root id.
    [[nodiscard]] Result<std::int32_t> header();

    [[nodiscard]] Result<std::uint8_t> byte();
    [[nodiscard]] Result<std::uint8_t> peek() const;
    [[nodiscard]] Result<std::int32_t> int32();
    // The next 32-bit integer, without moving past it (an inline record's id).
    [[nodiscard]] Result<std::int32_t> peekInt32() const;
    [[nodiscard]] Result<std::int64_t> int64();
    [[nodiscard]] Result<float> single();
    [[nodiscard]] Result<double> float64();
    [[nodiscard]] Result<bool> boolean();
    // A 7-bit-group length of at most five groups and 2^31-1, then that many bytes.
    [[nodiscard]] Result<std::string> lengthPrefixedString();

    std::size_t remaining() const { return m_bytes.size() - m_offset; }
    bool atEnd() const { return m_offset == m_bytes.size(); }
    std::size_t offset() const { return m_offset; }

private:
    Error truncated(std::string_view what) const;

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset { 0 };
};

} // namespace platform
