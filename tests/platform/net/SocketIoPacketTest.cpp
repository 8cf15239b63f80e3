/*
 * Checks the translation between text frames and packets, without any network. A table of frames
 * is decoded and compared field by field, malformed frames must give an error result, and one
 * event is encoded. The first digit is the Engine.IO type; in a message, type 4, the Socket.IO
 * type comes next.
 */
#include "platform/net/SocketIoPacket.h"

#include <gtest/gtest.h>

using platform::EnginePacketType;
using platform::SocketIoPacket;
using platform::SocketPacketType;

TEST(SocketIoPacket, DecodesEngineAndSocketPackets)
{
    struct Case {
        char const* frame;
        EnginePacketType engine;
        SocketPacketType socket;
        char const* space;
        long ackId; // -1: none
        char const* data;
    };
    // "42/admin,3[\"a\"]" reads as message, event, namespace up to the comma, ack id 3, then the
    // data. In "451-[...]" the 1 before the dash counts the attachments.
    Case const cases[] = {
        { "0{\"sid\":\"a\"}", EnginePacketType::Open, SocketPacketType::Event, "/", -1, "{\"sid\":\"a\"}" },
        { "2", EnginePacketType::Ping, SocketPacketType::Event, "/", -1, "" },
        { "1", EnginePacketType::Close, SocketPacketType::Event, "/", -1, "" },
        { "40{\"sid\":\"x\"}", EnginePacketType::Message, SocketPacketType::Connect, "/", -1,
            "{\"sid\":\"x\"}" },
        { "41", EnginePacketType::Message, SocketPacketType::Disconnect, "/", -1, "" },
        { "42[\"a\",1]", EnginePacketType::Message, SocketPacketType::Event, "/", -1, "[\"a\",1]" },
        { "4217[\"a\"]", EnginePacketType::Message, SocketPacketType::Event, "/", 17, "[\"a\"]" },
        { "42/admin,3[\"a\"]", EnginePacketType::Message, SocketPacketType::Event, "/admin", 3, "[\"a\"]" },
        { "44{\"message\":\"no\"}", EnginePacketType::Message, SocketPacketType::ConnectError, "/", -1,
            "{\"message\":\"no\"}" },
        { "451-[\"b\",{\"_placeholder\":true,\"num\":0}]", EnginePacketType::Message,
            SocketPacketType::BinaryEvent, "/", -1, "[\"b\",{\"_placeholder\":true,\"num\":0}]" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.frame);
        auto packet = SocketIoPacket::decode(c.frame);
        ASSERT_TRUE(packet.ok()) << packet.error().message;
        EXPECT_EQ(packet->engine, c.engine);
        EXPECT_EQ(packet->data, c.data);
        // Other engine packets have no Socket.IO part; the socket columns in their rows are only
        // fillers.
        if (c.engine != EnginePacketType::Message)
            continue;
        EXPECT_EQ(packet->socket, c.socket);
        EXPECT_EQ(packet->space, c.space);
        EXPECT_EQ(packet->ackId.has_value(), c.ackId >= 0);
        if (c.ackId >= 0) {
            EXPECT_EQ(*packet->ackId, static_cast<unsigned long>(c.ackId));
        }
    }
}

TEST(SocketIoPacket, RejectsMalformedFrames)
{
    // In order: no type at all, an unknown engine type, a message without a Socket.IO type, one
    // with a letter there, a binary event without its attachment count, and an ack id too large
    // for its number type.
    for (char const* frame : { "", "9", "4", "4x", "45[\"no count\"]", "4299999999999999999999[\"a\"]" }) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(SocketIoPacket::decode(frame).ok());
    }
}

TEST(SocketIoPacket, EncodesAnEventWithOneArgument)
{
    // The name is passed as JSON text with its quotes; encoding only joins the parts.
    EXPECT_EQ(SocketIoPacket::encodeEvent("\"cs_level_log\"", "{\"level\":3}"),
        "42[\"cs_level_log\",{\"level\":3}]");
}
