// SocketIoPacket.h: one Engine.IO 4 packet as it travels in a WebSocket text frame, with the
// Socket.IO 5 packet inside when it is a message.
#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class EnginePacketType { Open, Close, Ping, Pong, Message, Upgrade, Noop };

enum class SocketPacketType { Connect, Disconnect, Event, Ack, ConnectError, BinaryEvent, BinaryAck };

struct SocketIoPacket {
    EnginePacketType engine { EnginePacketType::Noop };
    // Only for Engine.IO messages: the Socket.IO packet they carry.
    SocketPacketType socket { SocketPacketType::Event };
    std::string space { "/" }; // The namespace.
    std::optional<std::uint64_t> ackId;
    // The rest of the frame: JSON for Socket.IO packets and the Engine.IO open packet.
    std::string_view data;

    // The view in `data` points into `frame`, which must outlive the packet.
    [[nodiscard]] static Result<SocketIoPacket> decode(std::string_view frame);

    // "42" + ["event", argument], with `argumentJson` already encoded.
    static std::string encodeEvent(std::string_view eventJson, std::string_view argumentJson);
};

} // namespace platform
