// Nrbf.cpp: MS-NRBF records: the one-string stream and allow-listed object graphs.
#include "platform/data/Nrbf.h"

#include "platform/data/NrbfGraph.h"
#include "platform/data/NrbfReader.h"
#include "platform/data/NrbfWriter.h"

namespace platform {

// Encodes a single string as a complete record stream, and decodes such a stream by taking its
// bytes strictly in the order they were written: header, string record, message end. Each read
// yields a Result, and the first failure or unexpected value ends the decoding with an Error, so
// no partial text gets out. Object lists go straight to NrbfGraph, whose writer calls back to the
// type check here to compare a value with its schema.
std::vector<std::uint8_t> Nrbf::writeString(std::string_view text)
{
    NrbfWriter writer;
    writer.header(1);
    writer.objectString(1, text);
    writer.messageEnd();
    return writer.take();
}

Result<std::string> Nrbf::readString(std::span<const std::uint8_t> bytes)
{
    NrbfReader reader(bytes);
    auto root = reader.header();
    if (!root)
        return root.error();
    // The header only announces the root id. The string record below must carry the same 1, or the
    // root would name an object that is not there.
    if (*root != 1)
        return fail("record stream: the root is object " + std::to_string(*root) + ", not the string 1");
    auto record = reader.byte();
    if (!record)
        return record.error();
    if (*record != NrbfRecord::BinaryObjectString)
        return fail("record stream: the root is record type " + std::to_string(*record) + ", not a string");
    auto id = reader.int32();
    if (!id)
        return id.error();
    if (*id != 1)
        return fail("record stream: the string is object " + std::to_string(*id) + ", not the root 1");
    auto text = reader.lengthPrefixedString();
    if (!text)
        return text.error();
    auto end = reader.byte();
    if (!end)
        return end.error();
    if (*end != NrbfRecord::MessageEnd)
        return fail("record stream: record type " + std::to_string(*end) + " where the message should end");
    // One stray byte after the end marker rejects the stream, although the text is already decoded
    // by then.
    if (!reader.atEnd())
        return fail("record stream: " + std::to_string(reader.remaining()) + " bytes after the message end");
    return std::move(*text);
}

Result<std::vector<std::uint8_t>> Nrbf::writeObjects(Schema const& schema, std::vector<Object> const& objects)
{
    return NrbfGraph::write(schema, objects);
}

Result<std::vector<Nrbf::Object>> Nrbf::readObjects(std::span<const std::uint8_t> bytes, Schema const& schema)
{
    return NrbfGraph::read(bytes, schema);
}

bool Nrbf::fitsMemberType(Value const& value, MemberType type)
{
    switch (type) {
    case MemberType::Int32:
        return std::holds_alternative<std::int32_t>(value);
    case MemberType::Int64:
        return std::holds_alternative<std::int64_t>(value);
    case MemberType::Bool:
        return std::holds_alternative<bool>(value);
    case MemberType::Single:
        return std::holds_alternative<float>(value);
    case MemberType::Double:
        return std::holds_alternative<double>(value);
    case MemberType::String:
        // Null is held as std::monostate, so the two types stored as records accept two
        // alternatives. Nothing is widened: an int32_t does not fit an Int64 member.
        return std::holds_alternative<std::string>(value) || std::holds_alternative<std::monostate>(value);
    case MemberType::StringMap:
        return std::holds_alternative<StringMap>(value) || std::holds_alternative<std::monostate>(value);
    }
    return false;
}

} // namespace platform
