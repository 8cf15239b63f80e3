// NrbfWriter.h: appends MS-NRBF records and their little-endian fields to a byte buffer.
#pragma once

#include "platform/data/NrbfRecord.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class NrbfWriter {
public:
    // SerializedStreamHeader: root id, header id -1, version 1.0.
    void header(std::int32_t rootId);
    void objectString(std::int32_t id, std::string_view text);
    void messageEnd() { byte(NrbfRecord::MessageEnd); }

    void byte(std::uint8_t value) { m_bytes.push_back(value); }
    void int32(std::int32_t value);
    void int64(std::int64_t value);
    void single(float value);
    void float64(double value);
    // A 7-bit-group length (low groups first, high bit = more), then the UTF-8 bytes.
    void lengthPrefixedString(std::string_view text);

    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace platform
