// NrbfGraph.h: the object-graph layout behind Nrbf::writeObjects and Nrbf::readObjects.
#pragma once

#include "platform/data/Nrbf.h"

namespace platform {

// The stream written for a list of objects:
//   SerializedStreamHeader (root 1)
//   BinaryLibrary 2
//   ClassWithMembersAndTypes 1: the root class, one member "items" (ObjectArray) -> reference 3
//   ArraySingleObject 3, one element per object, each inline: ClassWithMembersAndTypes the first
//     time a class appears, ClassWithId after that; String members inline BinaryObjectString or
//     ObjectNull, StringMap members an inline ArraySingleString of key, value, key, value... or
//     ObjectNull; primitives as their little-endian bytes
//   MessageEnd
// The reader accepts that layout and the references the format allows in it (a member or element
// given as MemberReference to a record elsewhere in the stream), and nothing outside the schema.
class NrbfGraph {
public:
    [[nodiscard]] static Result<std::vector<std::uint8_t>> write(
        Nrbf::Schema const& schema, std::vector<Nrbf::Object> const& objects);
    [[nodiscard]] static Result<std::vector<Nrbf::Object>> read(
        std::span<const std::uint8_t> bytes, Nrbf::Schema const& schema);

    static constexpr std::string_view libraryName
        = "Rhythm, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view itemsMember = "items";
};

} // namespace platform
