// NrbfRecord.h: the MS-NRBF record, binary type and primitive type codes this program uses.
#pragma once

#include <cstdint>

namespace platform {

// Byte codes that tag records, member types and primitive types in the stream. They are wire
// values, so changing one makes existing streams unreadable. The three sets overlap, and a byte
// has meaning only by its position: 6 is BinaryObjectString as a record, StringArray as a member
// type and Double as a primitive.
struct NrbfRecord {
    static constexpr std::uint8_t SerializedStreamHeader = 0;
    static constexpr std::uint8_t ClassWithId = 1;
    static constexpr std::uint8_t ClassWithMembersAndTypes = 5;
    static constexpr std::uint8_t BinaryObjectString = 6;
    static constexpr std::uint8_t MemberReference = 9;
    static constexpr std::uint8_t ObjectNull = 10;
    static constexpr std::uint8_t MessageEnd = 11;
    static constexpr std::uint8_t BinaryLibrary = 12;
    static constexpr std::uint8_t ArraySingleObject = 16;
    static constexpr std::uint8_t ArraySingleString = 17;
};

struct NrbfBinaryType {
    static constexpr std::uint8_t Primitive = 0;
    static constexpr std::uint8_t String = 1;
    static constexpr std::uint8_t ObjectArray = 5;
    static constexpr std::uint8_t StringArray = 6;
};

struct NrbfPrimitive {
    static constexpr std::uint8_t Boolean = 1;
    static constexpr std::uint8_t Double = 6;
    static constexpr std::uint8_t Int32 = 8;
    static constexpr std::uint8_t Int64 = 9;
    static constexpr std::uint8_t Single = 11;
};

} // namespace platform
