// SocketIoPacket.h: one Engine.IO 4 packet as it travels in a WebSocket text frame, with the
// Socket.IO 5 packet inside when it is a message.
#pragma once

#include "platform/core/Result.h"

#include <chrono>
#include <cstddef>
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

    // The start of a frame as an error message may quote it: at most maxBytes, whole characters.
    static std::string excerpt(std::string_view frame, std::size_t maxBytes = 200);
};

// What the server's Engine.IO open packet announces. Each time is brought into 1 ms .. 24 h: the
// heartbeat waits for their sum, and a timer cannot wait near the 64-bit limit of milliseconds.
struct EngineHandshake {
    static constexpr std::chrono::milliseconds longestWait { std::chrono::hours(24) };

    std::chrono::milliseconds pingInterval { 25000 }; // A missing or non-positive value keeps these.
    std::chrono::milliseconds pingTimeout { 20000 };
    std::uint64_t maxPayload { 1000000 }; // Bytes of the largest packet the server accepts.

    // Reads the open packet's JSON object; anything else fails.
    [[nodiscard]] static Result<EngineHandshake> read(std::string_view data);
};

} // namespace platform
