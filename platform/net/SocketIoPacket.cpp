#include "platform/net/SocketIoPacket.h"

#include "platform/data/Json.h"
#include "platform/data/Utf8.h"

#include <algorithm>

namespace platform {

Result<SocketIoPacket> SocketIoPacket::decode(std::string_view frame)
{
    if (frame.empty())
        return fail("empty Engine.IO packet");
    SocketIoPacket packet;
    char type = frame[0];
    if (type < '0' || type > '6')
        return fail("unknown Engine.IO packet type " + Utf8::quoteByte(type));
    packet.engine = static_cast<EnginePacketType>(type - '0');
    auto rest = frame.substr(1);
    if (packet.engine != EnginePacketType::Message) {
        packet.data = rest;
        return packet;
    }

    if (rest.empty())
        return fail("Engine.IO message without a Socket.IO packet");
    char socketType = rest[0];
    if (socketType < '0' || socketType > '6')
        return fail("unknown Socket.IO packet type " + Utf8::quoteByte(socketType));
    packet.socket = static_cast<SocketPacketType>(socketType - '0');
    rest.remove_prefix(1);

    // Binary packets announce their attachment count first ("451-[...]").
    if (packet.socket == SocketPacketType::BinaryEvent || packet.socket == SocketPacketType::BinaryAck) {
        auto dash = rest.find('-');
        if (dash == std::string_view::npos)
            return fail("binary Socket.IO packet without an attachment count");
        rest.remove_prefix(dash + 1);
    }
    if (!rest.empty() && rest[0] == '/') {
        auto comma = rest.find(',');
        packet.space = std::string(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view {} : rest.substr(comma + 1);
    }
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        ++digits;
    if (digits > 0) {
        if (digits > 19)
            return fail("Socket.IO acknowledgement id too long");
        packet.ackId = std::stoull(std::string(rest.substr(0, digits)));
        rest.remove_prefix(digits);
    }
    packet.data = rest;
    return packet;
}

std::string SocketIoPacket::encodeEvent(std::string_view eventJson, std::string_view argumentJson)
{
    std::string frame;
    // The five extra bytes are "42[", the comma and "]".
    frame.reserve(eventJson.size() + argumentJson.size() + 5);
    frame += "42[";
    frame += eventJson;
    frame += ',';
    frame += argumentJson;
    frame += ']';
    return frame;
}

std::string SocketIoPacket::excerpt(std::string_view frame, std::size_t maxBytes)
{
    return std::string(Utf8::prefix(frame, maxBytes));
}

Result<EngineHandshake> EngineHandshake::read(std::string_view data)
{
    auto parsed = Json::parse(data);
    if (!parsed || !parsed->is_object())
        return fail("malformed Engine.IO handshake");
    auto const& object = *parsed;
    // A positive whole number, however large; none for anything else.
    auto positive = [&](char const* key) -> std::optional<std::uint64_t> {
        auto found = object.find(key);
        if (found == object.end() || !found->is_number_integer())
            return std::nullopt;
        if (found->is_number_unsigned())
            return found->get<std::uint64_t>() > 0 ? std::optional(found->get<std::uint64_t>())
                                                   : std::nullopt;
        auto const value = found->get<std::int64_t>();
        return value > 0 ? std::optional(static_cast<std::uint64_t>(value)) : std::nullopt;
    };
    auto wait = [&](char const* key, std::chrono::milliseconds fallback) {
        auto const value = positive(key);
        if (!value)
            return fallback;
        auto const longest = static_cast<std::uint64_t>(longestWait.count());
        return std::chrono::milliseconds(static_cast<std::int64_t>(std::min(*value, longest)));
    };
    EngineHandshake handshake;
    handshake.pingInterval = wait("pingInterval", handshake.pingInterval);
    handshake.pingTimeout = wait("pingTimeout", handshake.pingTimeout);
    handshake.maxPayload = positive("maxPayload").value_or(handshake.maxPayload);
    return handshake;
}

} // namespace platform
