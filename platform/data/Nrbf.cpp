// Nrbf.cpp: MS-NRBF records: the one-string stream and allow-listed object graphs.
#include "platform/data/Nrbf.h"

namespace platform {

std::vector<std::uint8_t> Nrbf::writeString(std::string_view)
{
    return {};
}

Result<std::string> Nrbf::readString(std::span<const std::uint8_t>)
{
    return fail("not yet");
}

Result<std::vector<std::uint8_t>> Nrbf::writeObjects(Schema const&, std::vector<Object> const&)
{
    return fail("not yet");
}

Result<std::vector<Nrbf::Object>> Nrbf::readObjects(std::span<const std::uint8_t>, Schema const&)
{
    return fail("not yet");
}

bool Nrbf::fitsMemberType(Value const&, MemberType)
{
    return false;
}

} // namespace platform
