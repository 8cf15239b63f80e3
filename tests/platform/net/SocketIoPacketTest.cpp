/*
 * Checks the text framing of Socket.IO packets in both directions and the reading of the engine's
 * opening handshake. Most tests are tables: each row is fed to a static function, and its result
 * is compared field by field, or only for success where the input is malformed. Frames read from
 * the left: engine type digit, then for messages the socket type, optional attachment count,
 * namespace and ack id, and finally the JSON data, which decode leaves as text.
 */
#include "platform/net/SocketIoPacket.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>

using namespace std::chrono_literals;
using platform::EngineHandshake;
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
    // Digits are told apart by position: in "4217[\"a\"]" the 4 is the engine type, the 2 the
    // socket type and 17 the ack id. In "451-[" the 1 before the dash is the attachment count. A
    // namespace ends at its comma, and one left out reads as "/".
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
        // Other engine packets have no socket layer, so the socket type, namespace and ack id in
        // their rows are filler and go unchecked.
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
    // In order: no engine type, an unknown one, a message without a socket type, an unknown socket
    // type, a binary event without its attachment count, and an ack id too large to hold.
    for (char const* frame : { "", "9", "4", "4x", "45[\"no count\"]", "4299999999999999999999[\"a\"]" }) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(SocketIoPacket::decode(frame).ok());
    }
}

TEST(SocketIoPacket, EncodesAnEventWithOneArgument)
{
    // Both arguments are JSON text already: the name brings its own quotes, and encodeEvent only
    // joins the two into an array behind "42".
    EXPECT_EQ(SocketIoPacket::encodeEvent("\"cs_level_log\"", "{\"level\":3}"),
        "42[\"cs_level_log\",{\"level\":3}]");
}

TEST(SocketIoPacket, ErrorTextsStayValidUtf8)
{
    // Error texts travel on as JSON strings, whose writer throws at a broken sequence.
    auto valid = [](std::string const& text) {
        try {
            (void)nlohmann::json(text).dump();
            return true;
        } catch (nlohmann::json::exception const&) {
            return false;
        }
    };
    // The first two frames put a two-byte character where a one-byte type belongs. An error text
    // quoting just its first byte, 0xc3, would be broken UTF-8.
    for (char const* frame : { "\xc3\xa9", "4\xc3\xa9", "4\x01" }) {
        SCOPED_TRACE(frame);
        auto packet = SocketIoPacket::decode(frame);
        ASSERT_FALSE(packet.ok());
        EXPECT_TRUE(valid(packet.error().message)) << packet.error().message;
    }
    EXPECT_EQ(SocketIoPacket::decode("4x").error().message, "unknown Socket.IO packet type 'x'");

    // An excerpt ends before a character it would split.
    std::string accents = "42{";
    // 3 bytes of prefix and 150 characters of 2 bytes make 303 bytes, well past the 200 byte limit
    // used below.
    for (int i = 0; i < 150; ++i)
        accents += "\xc3\xa9";
    struct Case {
        std::string frame;
        std::size_t maxBytes;
        std::size_t length;
    };
    // After the 3 byte prefix characters start at odd offsets, so a cut at 200 would split the one
    // at 199 and 199 bytes remain. One more byte in front makes 200 a boundary. The three-byte
    // character after "ab" is dropped whole at a limit of 4 and kept at 5.
    for (auto const& c : { Case { accents, 200, 199 }, Case { "4" + accents, 200, 200 },
             Case { "ab\xe2\x82\xac", 4, 2 }, Case { "ab\xe2\x82\xac", 5, 5 }, Case { "short", 200, 5 } }) {
        SCOPED_TRACE(c.frame.size());
        auto const excerpt = SocketIoPacket::excerpt(c.frame, c.maxBytes);
        EXPECT_EQ(excerpt.size(), c.length);
        EXPECT_TRUE(valid(excerpt));
    }
}

TEST(EngineHandshake, BringsTheTimesIntoARangeAHeartbeatCanWait)
{
    struct Case {
        char const* data;
        std::chrono::milliseconds interval;
        std::chrono::milliseconds timeout;
        std::uint64_t maxPayload;
    };
    // Positive integers are kept up to 24h, so 86400001 ms, one past a day, is cut to it, as are
    // values near the 64-bit limits that could overflow later time arithmetic. Zero, negative,
    // non-integer or absent values give the defaults: 25000 ms, 20000 ms and 1000000 bytes.
    Case const cases[] = {
        { R"({"sid":"a","pingInterval":300,"pingTimeout":1000,"maxPayload":5000})", 300ms, 1000ms, 5000 },
        { R"({"pingInterval":9223372036854775807,"pingTimeout":9223372036854775807})", 24h, 24h, 1000000 },
        { R"({"pingInterval":18446744073709551615,"pingTimeout":9223372036854})", 24h, 24h, 1000000 },
        { R"({"pingInterval":1,"pingTimeout":86400001})", 1ms, 24h, 1000000 },
        { R"({"pingInterval":0,"pingTimeout":-5,"maxPayload":0})", 25000ms, 20000ms, 1000000 },
        { R"({"pingInterval":"300","pingTimeout":2.5})", 25000ms, 20000ms, 1000000 },
        { R"({})", 25000ms, 20000ms, 1000000 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.data);
        auto handshake = EngineHandshake::read(c.data);
        ASSERT_TRUE(handshake.ok()) << handshake.error().message;
        EXPECT_EQ(handshake->pingInterval, c.interval);
        EXPECT_EQ(handshake->pingTimeout, c.timeout);
        EXPECT_EQ(handshake->maxPayload, c.maxPayload);
    }
    // Missing fields are forgiven, but the text must parse and be an object: empty text, an array,
    // a truncated object and a bare string all fail.
    for (char const* data : { "", "[1]", "{\"pingInterval\":", "\"sid\"" }) {
        SCOPED_TRACE(data);
        EXPECT_FALSE(EngineHandshake::read(data).ok());
    }
}
