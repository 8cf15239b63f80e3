// Nrbf.h: the MS-NRBF binary record stream: one-string streams and allow-listed object graphs.
#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// Writes and reads record streams of the published MS-NRBF format.
//
// The readers are strict and never build anything they were not told about: a stream that is not
// exactly what is expected (another root, trailing bytes, no MessageEnd, a length beyond the bytes
// left, an unknown class, members of the wrong name or type, a dangling reference) is rejected
// whole with an Error, never partly decoded.
class Nrbf {
public:
    // --- One-string streams --------------------------------------------------------------------

    // SerializationHeader (root 1, header -1, version 1.0), BinaryObjectString (id 1), MessageEnd:
    // 00 01000000 FFFFFFFF 01000000 00000000 | 06 01000000 <7-bit length> <UTF-8> | 0B
    static std::vector<std::uint8_t> writeString(std::string_view text);
    [[nodiscard]] static Result<std::string> readString(std::span<const std::uint8_t> bytes);

    // --- Object graphs -------------------------------------------------------------------------

    // Member types an object may hold. String and StringMap members may also be null.
    enum class MemberType { Int32, Int64, Bool, Single, Double, String, StringMap };

    // A string-to-string map, in its own order (keys are unique when written by this program).
    using StringMap = std::vector<std::pair<std::string, std::string>>;

    // std::monostate stands for null (allowed for String and StringMap members only).
    using Value = std::variant<std::monostate, std::int32_t, std::int64_t, bool, float, double, std::string,
        StringMap>;

    struct Object {
        std::string className;
        std::vector<std::pair<std::string, Value>> members; // In the class's member order.
    };

    // One class the reader may create: its name and its members' names and types, in order.
    struct ClassSchema {
        std::string className;
        std::vector<std::pair<std::string, MemberType>> members;
    };

    // The allow-list of a stream: the root container's class name and the element classes.
    struct Schema {
        std::string rootClassName;
        std::vector<ClassSchema> classes;
    };

    // Writes a root object of class `rootClassName` holding the objects as a list, in order. Each
    // object must match a class of `schema` (checked; a mismatch fails rather than writing a
    // stream that could not be read back).
    [[nodiscard]] static Result<std::vector<std::uint8_t>> writeObjects(
        Schema const& schema, std::vector<Object> const& objects);

    // Reads a stream written by writeObjects() with the same schema: the objects in order.
    [[nodiscard]] static Result<std::vector<Object>> readObjects(
        std::span<const std::uint8_t> bytes, Schema const& schema);

    // True when the value may stand in a member of that type (null only for String and StringMap).
    static bool fitsMemberType(Value const& value, MemberType type);
};

} // namespace platform
