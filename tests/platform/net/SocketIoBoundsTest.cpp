// What a misbehaving server can cost the client: the events waiting for the main thread, each
// drain's share of them, the size of one message, and the wait for the network thread at the end.
#include "platform/net/SocketIoClient.h"

#include "platform/core/Log.h"
#include "tests/platform/net/SocketIoProbe.h"
#include "tests/support/SocketPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

using namespace std::chrono_literals;
using netprobe::Connected;
using netprobe::fastOptions;
using platform::SocketIoEvent;
using support::PeerFlood;
using support::SocketPeer;

namespace {

platform::SocketIoOptions const defaults;

// Waits without draining the client's queue: whatever it takes in meanwhile stays in its inbox.
bool waitWithoutDraining(std::function<bool()> done, std::chrono::milliseconds timeout = 10s)
{
    platform::DispatchQueue elsewhere;
    return SocketPeer::waitUntil(elsewhere, std::move(done), timeout);
}

// The most events of one name that a single drain delivered.
std::size_t mostInOneDrain(netprobe::Probe const& probe, std::string_view name)
{
    std::map<std::size_t, std::size_t> perDrain;
    std::size_t most = 0;
    for (auto const& seen : probe.all(name))
        most = std::max(most, ++perDrain[seen.drain]);
    return most;
}

} // namespace

TEST(SocketIoBounds, AServerThatOverrunsTheInboxIsDroppedAndReconnected)
{
    struct Case {
        char const* name;
        PeerFlood flood;
        bool boundByCount; // Else the bytes are reached first.
    };
    Case const cases[] = {
        { "small events as fast as the socket takes them", { .bytes = 1024 }, true },
        { "small events at 20,000 a second", { .bytes = 1024, .rate = 20000 }, true },
        { "large events as fast as the socket takes them", { .bytes = 512 * 1024 }, false },
        // Each one an "error" event: held to the same bound.
        { "malformed packets as fast as the socket takes them", { .raw = "2{\"not\":\"an array\"}" }, true },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        SocketPeer peer;
        Connected c(peer, fastOptions(peer));
        c.probe.listen(c.client, "sc_ad_log");

        peer.flood(test.flood);
        // Nothing is drained meanwhile: the server's events pile up until the client drops it.
        ASSERT_TRUE(waitWithoutDraining([&] { return !peer.floodEnds().empty(); }));
        EXPECT_EQ(peer.floodEnds()[0].reason, "disconnect");
        ASSERT_TRUE(c.drainUntil([&] { return c.probe.count("connect") == 2; }));

        if (!test.flood.raw.empty()) {
            // The malformed ones, then the overrun's own.
            EXPECT_EQ(c.probe.count("error"), defaults.inboundEvents + 1);
            EXPECT_EQ(c.probe.all("disconnect")[0].event.payload[1], "transport error");
            EXPECT_LE(mostInOneDrain(c.probe, "error"), defaults.eventsPerDrain);
            EXPECT_TRUE(c.client.isOpen());
            continue;
        }
        auto const delivered = c.probe.count("sc_ad_log");
        if (test.boundByCount) {
            EXPECT_EQ(delivered, defaults.inboundEvents);
        } else {
            EXPECT_LT(delivered, defaults.inboundEvents);
            EXPECT_LE(delivered * test.flood.bytes, defaults.inboundBytes);
            EXPECT_GE(delivered, 2u);
        }
        EXPECT_LT(static_cast<long long>(delivered), peer.floodEnds()[0].sent);
        EXPECT_LE(mostInOneDrain(c.probe, "sc_ad_log"), defaults.eventsPerDrain);

        // What it sent before the bound still came, then the error, then the usual reconnection.
        auto names = c.probe.names();
        std::erase(names, "sc_ad_log");
        EXPECT_EQ(names,
            (std::vector<std::string> { "connect", "error", "disconnect", "reconnect_attempt", "reconnecting",
                "reconnect", "connect" }));
        auto const error = c.probe.all("error")[0].event.payload[1]["message"].get<std::string>();
        EXPECT_NE(error.find("the link is dropped"), std::string::npos) << error;
        EXPECT_EQ(c.probe.all("disconnect")[0].event.payload[1], "transport error");
        EXPECT_EQ(c.probe.names()[delivered + 1], "error") << "every event came before the error";
        EXPECT_TRUE(c.client.isOpen());
        // The peer notes the second connection in its own time.
        EXPECT_TRUE(c.waitFor([&] { return peer.connections().size() == 2; }));
    }
}

TEST(SocketIoBounds, AFloodWithinTheBoundsArrivesWholeAFewEventsPerDrain)
{
    SocketPeer peer;
    Connected c(peer, fastOptions(peer));
    c.probe.listen(c.client, "sc_ad_log");
    peer.flood({ .bytes = 256, .rate = 1000, .count = 600 });
    ASSERT_TRUE(c.drainUntil([&] { return c.probe.count("sc_ad_log") == 600; }));
    EXPECT_LE(mostInOneDrain(c.probe, "sc_ad_log"), defaults.eventsPerDrain);
    EXPECT_EQ(c.probe.count("disconnect"), 0u);
    // The peer reports the flood's end after its last event went out.
    ASSERT_TRUE(c.waitFor([&] { return !peer.floodEnds().empty(); }));
    EXPECT_EQ(peer.floodEnds()[0].reason, "count");
}

TEST(SocketIoBounds, AMessageOverTheSizeLimitEndsTheLinkBeforeItIsRead)
{
    std::size_t const limit = defaults.maxMessageBytes;
    ASSERT_EQ(limit, 1024u * 1024u);
    struct Case {
        char const* name;
        PeerFlood flood;
        bool delivered;
    };
    // The frame adds 42["sc_ad_log", and ] to the argument.
    Case const cases[] = {
        { "just under the limit", { .bytes = limit - 64, .count = 1 }, true },
        { "just over the limit", { .bytes = limit + 64, .count = 1 }, false },
        { "15 MB", { .bytes = 15 * 1000 * 1000, .count = 1 }, false },
        { "an object of 300,000 keys", { .bytes = 4500 * 1000, .shape = PeerFlood::Shape::Keys, .count = 1 },
            false },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        // Building the largest messages can hold the peer up for longer than its usual pings
        // allow on a busy machine: the link must end for its message, not for a missed ping.
        SocketPeer peer({ .pingInterval = 5000, .pingTimeout = 20000 });
        Connected c(peer, fastOptions(peer));
        c.probe.listen(c.client, "sc_ad_log");
        peer.flood(test.flood);
        if (test.delivered) {
            ASSERT_TRUE(c.waitFor([&] { return c.probe.count("sc_ad_log") == 1; }));
            EXPECT_GT(c.probe.all("sc_ad_log")[0].event.text.size(), limit - 100);
            EXPECT_TRUE(c.client.isOpen());
            continue;
        }
        ASSERT_TRUE(c.waitFor([&] { return c.probe.count("connect") == 2; }));
        EXPECT_EQ(c.probe.count("sc_ad_log"), 0u);
        ASSERT_EQ(c.probe.count("error"), 1u) << ::testing::PrintToString(c.probe.names());
        EXPECT_EQ(c.probe.all("error")[0].event.payload[1]["message"],
            "the server sent a message longer than 1048576 bytes; the link is dropped");
        EXPECT_EQ(c.probe.all("disconnect")[0].event.payload[1], "transport error");
    }
}

TEST(SocketIoBounds, ServerEventsNamedLikeClientEventsAreLoggedAFewTimesThenCounted)
{
    SocketPeer peer;
    platform::LogCapture log;
    {
        Connected c(peer, fastOptions(peer));
        c.probe.listen(c.client, "sc_ad_log");
        peer.flood({ .event = "reconnecting", .bytes = 16, .count = 50 });
        peer.emit("sc_ad_log", nlohmann::json::array({ 1 }));
        ASSERT_TRUE(c.waitFor([&] { return c.probe.count("sc_ad_log") == 1; }));
        EXPECT_EQ(c.probe.count("reconnecting"), 0u);
        EXPECT_EQ(log.count(platform::LogLevel::Warning), 10u);
    }
    // The rest is counted in one line when the client goes.
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 11u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning,
        "Socket.IO: ignored a server event named like a client event: 40 more left out of the log"));
}

TEST(SocketIoBounds, DestroyingWaitsForABusyNetworkThreadOnlyAsLongAsItsBound)
{
    // The network thread stuck in one message (a huge one being read, say) until the test lets go.
    struct Gate {
        std::atomic<bool> entered { false };
        std::atomic<bool> open { false };
        std::atomic<bool> left { false };
    };
    SocketPeer peer;
    auto gate = std::make_shared<Gate>();
    std::weak_ptr<Gate> watch = gate;
    auto options = fastOptions(peer);
    options.shutdownWait = 200ms;
    int late = 0;
    options.beforeReading = [gate](std::string_view message) {
        if (message.find("sc_slow") == std::string_view::npos)
            return;
        gate->entered = true;
        while (!gate->open)
            std::this_thread::sleep_for(1ms);
        gate->left = true;
    };
    auto c = std::make_unique<Connected>(peer, std::exchange(options, {}));
    c->client.on("sc_slow", [&](SocketIoEvent const&) { ++late; });
    peer.emit("sc_slow", nlohmann::json::array({ 1 }));
    ASSERT_TRUE(waitWithoutDraining([&] { return gate->entered.load(); }));

    c.reset();
    // The client is gone while its network thread is still inside that message.
    EXPECT_FALSE(gate->left);
    gate->open = true;
    gate.reset();
    // The thread ends by itself and lets go of everything it held, the options included.
    ASSERT_TRUE(waitWithoutDraining([&] { return watch.expired(); }));
    EXPECT_EQ(late, 0);
}
