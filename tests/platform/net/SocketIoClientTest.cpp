// The client against the real Socket.IO 4 peer (tests/peer), everything received through the
// dispatch queue as the frame loop would drain it.
#include "platform/net/SocketIoClient.h"

#include "platform/core/Log.h"
#include "tests/platform/net/SocketIoProbe.h"
#include "tests/support/SocketPeer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using netprobe::Connected;
using netprobe::fastOptions;
using netprobe::Probe;
using platform::SocketIoClient;
using platform::SocketIoEvent;
using support::SocketPeer;

TEST(SocketIoClient, HandshakeCarriesTheQueryInOrderEscapedOnlyWhereNeeded)
{
    SocketPeer peer;
    auto options = fastOptions(peer);
    options.query = [] {
        // Only the device name holds characters that need escaping: space becomes %20, & becomes
        // %26, # becomes %23 and ? becomes %3F. Dots and minus signs must pass through as they
        // are.
        return platform::SocketIoQuery { { "version", "1.0.3" }, { "platform", "android" },
            { "timezone", "-3" }, { "language", "English" }, { "code", "-1" },
            { "device", "Pixel 7 & co #1?" } };
    };
    Connected c(peer, options);

    ASSERT_EQ(peer.connections().size(), 1u);
    auto connection = peer.connections().front();
    EXPECT_EQ(connection.url.substr(0, connection.url.find('?')), "/publish/");
    // The raw text pins the order and the exact escapes, with the two protocol parameters ahead of
    // the caller's own. The decoded pairs below show that the server reads the original values
    // back.
    EXPECT_EQ(connection.queryText,
        "EIO=4&transport=websocket&version=1.0.3&platform=android&timezone=-3&language=English&code=-1"
        "&device=Pixel%207%20%26%20co%20%231%3F");
    std::vector<std::pair<std::string, std::string>> expected { { "EIO", "4" }, { "transport", "websocket" },
        { "version", "1.0.3" }, { "platform", "android" }, { "timezone", "-3" }, { "language", "English" },
        { "code", "-1" }, { "device", "Pixel 7 & co #1?" } };
    EXPECT_EQ(connection.query, expected);
    EXPECT_EQ(c.client.id(), connection.sid);
    // Comparing the whole list also rules out an error or a retry on the way to the connection.
    EXPECT_EQ(c.probe.names(), std::vector<std::string> { "connect" });
    EXPECT_FALSE(c.probe.offMainThread);
}

TEST(SocketIoClient, CarriesEventsBothWaysWithTheRawPayload)
{
    // The peer answers with this code while the client sends -1, so the 42 checked below cannot be
    // an echo of the request.
    SocketPeer peer({ .initCode = 42 });
    Connected c(peer, fastOptions(peer));
    // Listeners go in before the emit, so that no answer can arrive without one.
    c.probe.listen(c.client, "sc_init_session");
    c.probe.listen(c.client, "sc_big");

    platform::JsonValue init { { "code", -1 }, { "deviceId", "d-1" }, { "fcmToken", nullptr },
        { "clientTime", 1704092400250 } };
    ASSERT_TRUE(c.client.emit("cs_init_session", init).ok());
    // Waits for both directions: the answer comes through the client's queue, while the peer's
    // record of the request is filled on its own side.
    ASSERT_TRUE(c.waitFor(
        [&] { return c.probe.count("sc_init_session") == 1 && !peer.events("cs_init_session").empty(); }));
    auto events = peer.events("cs_init_session");
    ASSERT_EQ(events.size(), 1u);
    // The peer's args leave out the event name, so a single argument appears as an array of one.
    EXPECT_EQ(events[0].args, nlohmann::json::array({ init }));

    auto answer = c.probe.all("sc_init_session")[0].event;
    // On the client's side the payload is the whole event array: the name is at 0 and the first
    // argument at 1. The other tests read messages and reasons from payload[1] for this reason.
    EXPECT_EQ(answer.payload[0], "sc_init_session");
    EXPECT_EQ(answer.payload[1]["code"], 42);
    EXPECT_EQ(answer.text, R"(["sc_init_session",{"status":0,"message":"Success","code":42}])");

    // Numbers beyond 2^53 and the key order arrive as the server wrote them.
    peer.sendRaw(R"(2["sc_big",{"z":9007199254740993,"a":[1.5,null,"x"]}])");
    ASSERT_TRUE(c.waitFor([&] { return c.probe.count("sc_big") == 1; }));
    auto big = c.probe.all("sc_big")[0].event;
    // The text is the frame without its leading packet type 2, otherwise byte for byte what the
    // server sent.
    EXPECT_EQ(big.text, R"(["sc_big",{"z":9007199254740993,"a":[1.5,null,"x"]}])");
    // This is 2^53 + 1. A parser that went through a double would give 9007199254740992.
    EXPECT_EQ(big.payload[1]["z"].get<std::int64_t>(), 9007199254740993);
    // A JSON object that sorts its keys would put "a" first.
    EXPECT_EQ(big.payload[1].begin().key(), "z");

    // Takes the argument as ready JSON text; the peer must see the same object that emit() would
    // have sent.
    ASSERT_TRUE(c.client.emitText("cs_level_log", R"({"level":3,"where":""})").ok());
    ASSERT_TRUE(c.waitFor([&] { return peer.events("cs_level_log").size() == 1; }));
    EXPECT_EQ(peer.events("cs_level_log")[0].args, nlohmann::json::parse(R"([{"level":3,"where":""}])"));
    EXPECT_FALSE(c.probe.offMainThread);
}

TEST(SocketIoClient, RefusesEmitsItCannotSend)
{
    SocketPeer peer;
    platform::DispatchQueue queue;
    SocketIoClient client(fastOptions(peer), queue);
    // The client exists but was never opened: the emit fails at once with an error and is not kept
    // for later.
    auto offline = client.emit("cs_level_log", { { "level", 1 } });
    ASSERT_FALSE(offline.ok());
    EXPECT_EQ(offline.error().message, "not connected");

    client.open();
    ASSERT_TRUE(SocketPeer::waitUntil(queue, [&] { return client.isOpen(); }));
    // These are tried while the link is open, so that the refusal comes from the name and not from
    // a missing connection.
    for (char const* name : { "", "connect", "disconnect", "connect_error" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(client.emit(name, 1).ok());
    }
    // The text stops after the key's colon, so it is not a complete JSON value. Sending it would
    // put a broken packet on the wire.
    EXPECT_FALSE(client.emitText("cs_level_log", "{\"level\":").ok());
    EXPECT_FALSE(client.emit("cs_level_log", std::string(1100000, 'x')).ok())
        << "beyond the server's maxPayload";
    // A plain emit still works afterwards: the refusals above left the link usable.
    EXPECT_TRUE(client.emit("cs_level_log", 1).ok());
}

TEST(SocketIoClient, ReportsFailingHandlersAndMalformedPacketsAsErrors)
{
    SocketPeer peer;
    Connected c(peer, fastOptions(peer));
    // Registered before the probe's own listener for the same event, so the probe counting the
    // event proves that a throwing handler does not stop those after it.
    c.client.on(
        "sc_client_config", [](SocketIoEvent const&) { throw std::runtime_error("cannot read logAd"); });
    c.probe.listen(c.client, "sc_client_config");

    peer.sendClientConfig({ { "logAd", "yes" } });
    ASSERT_TRUE(c.waitFor([&] { return c.probe.count("error") == 1; }));
    EXPECT_EQ(c.probe.all("error")[0].event.payload[1]["message"],
        "handler of \"sc_client_config\" failed: cannot read logAd");
    EXPECT_EQ(c.probe.count("sc_client_config"), 1u) << "the next handler still runs";

    // Type 2 announces an event, whose body has to be an array; an object makes the packet
    // malformed.
    peer.sendRaw("2{\"not\":\"an array\"}");
    ASSERT_TRUE(c.waitFor([&] { return c.probe.count("error") == 2; }));
    // A server event that poses as a client event is dropped, not delivered.
    platform::LogCapture log;
    peer.sendRaw(R"(2["reconnecting",1])");
    peer.sendClientConfig({ { "logAd", true } });
    // Both packets travel over one connection in order. Once the later config event has arrived,
    // the "reconnecting" before it has been dealt with, so a count of zero below is final and not
    // merely early.
    ASSERT_TRUE(c.waitFor([&] { return c.probe.count("sc_client_config") == 2; }));
    EXPECT_EQ(c.probe.count("reconnecting"), 0u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "reconnecting"));
    EXPECT_TRUE(c.client.isOpen());
    // Neither the failing handler nor the malformed packet cost the connection.
    EXPECT_EQ(c.probe.count("disconnect"), 0u);
}

TEST(SocketIoClient, HostileFramesAreReportedAsErrors)
{
    SocketPeer peer;
    Connected c(peer, fastOptions(peer));
    // Deep enough to exhaust the stack of a parser that recursed once per level without a limit.
    std::string const deep = support::nestedArrays(200000);
    std::string const accents = support::accents(150);
    struct Case {
        char const* name;
        std::string frame; // After the Engine.IO message type.
        char const* messageStart;
    };
    Case const cases[] = {
        { "an event nested too deep", "2[\"sc_remote_config\"," + deep + "]",
            "malformed packet: event payload is not an array" },
        // Quoted in the error cut after 200 bytes, in the middle of an accent.
        { "no event array, many accents", "2{" + accents + "}", "malformed packet: event payload" },
        // The packet reader quotes the first byte of the accent, no character on its own.
        { "an unknown packet type", accents, "malformed packet: unknown Socket.IO packet type 0xc3" },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one connection and one probe, so earlier errors are cleared for the
        // count of 1 to mean this case's own.
        c.probe.seen.clear();
        peer.sendRaw(test.frame);
        ASSERT_TRUE(c.waitFor([&] { return c.probe.count("error") == 1; }));
        auto const message = c.probe.all("error")[0].event.payload[1]["message"].get<std::string>();
        // Searching backwards from position 0 can match only there, so this tests that the message
        // starts with the expected text.
        EXPECT_EQ(message.rfind(test.messageStart, 0), 0u) << message;
        // dump() throws on invalid UTF-8. An accent cut in half, or its lone first byte 0xc3
        // copied into the message, would fail here.
        EXPECT_NO_THROW((void)nlohmann::json(message).dump());
        EXPECT_TRUE(c.client.isOpen());
    }

    // A refusal nested too deep is still a refusal (after the connect, it also drops the link).
    c.probe.seen.clear();
    peer.sendRaw("4{\"message\":" + deep + "}");
    ASSERT_TRUE(c.waitFor([&] { return c.probe.count("error") == 1; }));
    // The nested message cannot be used, so a general text stands in for the server's own words.
    EXPECT_EQ(c.probe.all("error")[0].event.payload[1]["message"], "connection refused by the server");
}

TEST(SocketIoClient, AnswersPingsSoTheLinkOutlivesManyIntervals)
{
    // Were a ping left unanswered, the server would drop us 500 ms later.
    SocketPeer peer({ .pingInterval = 100, .pingTimeout = 400 });
    Connected c(peer, fastOptions(peer));
    // The condition is never true, so this keeps draining for the full 1.5 seconds: about fifteen
    // ping intervals, and three times the 500 ms after which an unanswered ping would end the
    // link.
    c.waitFor([] { return false; }, 1500ms);
    EXPECT_TRUE(c.client.isOpen());
    EXPECT_EQ(c.probe.names(), std::vector<std::string> { "connect" });
    EXPECT_TRUE(peer.disconnects().empty());
    EXPECT_EQ(peer.connections().size(), 1u);
}

TEST(SocketIoClient, NoticesASilentServerAndReconnectsWhenItSpeaksAgain)
{
    // The client learns these times from the handshake. A silence longer than the two together,
    // 700 ms, counts as a lost link, well inside the 5 seconds allowed below.
    SocketPeer peer({ .pingInterval = 200, .pingTimeout = 500 });
    Connected c(peer, fastOptions(peer));

    peer.pause();
    ASSERT_TRUE(c.waitFor([&] { return c.probe.count("disconnect") == 1; }, 5s));
    EXPECT_EQ(c.probe.all("disconnect")[0].event.payload[1], "ping timeout");
    EXPECT_FALSE(c.client.isOpen());
    // The frozen server accepts the TCP connection but never answers: the attempt times out.
    ASSERT_TRUE(c.waitFor([&] { return c.probe.count("error") >= 1; }, 5s));
    EXPECT_EQ(c.probe.all("error")[0].event.payload[1]["message"], "connection timed out");

    peer.resume();
    ASSERT_TRUE(c.waitFor([&] { return c.probe.count("connect") == 2; }, 10s));
    // However many attempts failed while the server was frozen, "reconnect" is reported once, for
    // the one that succeeded.
    EXPECT_EQ(c.probe.count("reconnect"), 1u);
    EXPECT_TRUE(c.client.isOpen());
}

TEST(SocketIoClient, ReconnectsAfterARestartWithGrowingDelaysAndAFreshQuery)
{
    SocketPeer peer;
    auto options = fastOptions(peer);
    platform::DispatchQueue queue;
    std::string session;
    int queryReads = 0;
    // The session is still unset at the first handshake, which therefore carries the code alone.
    // Later handshakes add the id that the "connect" handler below stored. Session and counter are
    // declared before the client, so they outlive the callback that refers to them.
    options.query = [&] {
        ++queryReads;
        platform::SocketIoQuery query { { "code", "-1" } };
        if (!session.empty())
            query.emplace_back("session", session);
        return query;
    };
    SocketIoClient client(options, queue);
    Probe probe;
    probe.listenToClientEvents(client);
    client.on("connect", [&](SocketIoEvent const&) { session = client.id(); });
    client.open();
    ASSERT_TRUE(SocketPeer::waitUntil(queue, [&] { return client.isOpen(); }));
    auto firstId = client.id();

    // Taken before the stop, so the times measured from here can come out too long but never too
    // short, which suits the lower bounds checked below.
    auto stoppedAt = std::chrono::steady_clock::now();
    peer.stopServer();
    // Waits for a fourth attempt, so that the wait held at 400 ms by the cap, where doubling would
    // give 800, is among those checked.
    ASSERT_TRUE(SocketPeer::waitUntil(queue, [&] { return probe.count("reconnect_attempt") >= 4; }));
    peer.startServer();
    ASSERT_TRUE(SocketPeer::waitUntil(
        queue, [&] { return probe.count("connect") == 2 && peer.connections().size() == 2; }));

    auto attempts = probe.all("reconnect_attempt");
    auto reconnecting = probe.all("reconnecting");
    // Each attempt is announced by a pair of events, and both carry the same number, counted from
    // 1.
    ASSERT_EQ(reconnecting.size(), attempts.size());
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(attempts[i].event.payload[1], i + 1);
        EXPECT_EQ(reconnecting[i].event.payload[1], i + 1);
    }
    // Without jitter the waits are 100, 200, 400, 400 ms (the cap), one after the other, so attempt
    // k cannot come before the sum of the first k waits has passed since the server went away.
    // (Gaps between deliveries would carry the queue's latency; sums from before the loss do not.)
    long const earliestMs[] = { 100, 300, 700, 1100 };
    // Only the first four have a bound listed; more attempts may have run before the server was up
    // again. The bounds are running sums: 100, then 100 + 200, then 400 more for each of the last
    // two.
    for (std::size_t i = 0; i < 4; ++i) {
        auto since
            = std::chrono::duration_cast<std::chrono::milliseconds>(attempts[i].at - stoppedAt).count();
        EXPECT_GE(since, earliestMs[i]) << "attempt " << i + 1;
    }
    EXPECT_EQ(probe.all("reconnect").back().event.payload[1], attempts.size());
    EXPECT_EQ(probe.names().back(), "connect") << "\"reconnect\" comes just before \"connect\"";

    // The query was asked for again at every attempt and carried the previous socket id.
    EXPECT_EQ(queryReads, static_cast<int>(attempts.size()) + 1);
    auto connections = peer.connections();
    ASSERT_EQ(connections.size(), 2u);
    std::vector<std::pair<std::string, std::string>> expected { { "EIO", "4" }, { "transport", "websocket" },
        { "code", "-1" }, { "session", firstId } };
    // The session is the id of the lost connection, read before the new one replaces it.
    EXPECT_EQ(connections[1].query, expected);
    EXPECT_EQ(client.id(), connections[1].sid);

    // The attempt counter started over: the next outage counts from 1 again.
    probe.seen.clear();
    peer.stopServer();
    ASSERT_TRUE(SocketPeer::waitUntil(queue, [&] { return probe.count("reconnect_attempt") >= 1; }));
    EXPECT_EQ(probe.all("reconnect_attempt")[0].event.payload[1], 1);
    EXPECT_FALSE(probe.offMainThread);
}

TEST(SocketIoClient, CountsAFailingQueryAsAFailedAttempt)
{
    SocketPeer peer;
    auto options = fastOptions(peer);
    int reads = 0;
    // Throws on the first read only, so the first attempt fails before anything is sent and the
    // retry succeeds.
    options.query = [&]() -> platform::SocketIoQuery {
        if (++reads == 1)
            throw std::runtime_error("no version yet");
        return { { "version", "2" } };
    };
    // Connected returns once the link is up, so the failure and the retry have both happened by
    // the next line.
    Connected c(peer, options);
    EXPECT_EQ(c.probe.names(),
        (std::vector<std::string> { "error", "reconnect_attempt", "reconnecting", "reconnect", "connect" }));
    EXPECT_EQ(c.probe.all("error")[0].event.payload[1]["message"], "handshake query failed: no version yet");
    // The failed attempt never reached the server, which saw a single connection.
    ASSERT_EQ(peer.connections().size(), 1u);
    EXPECT_EQ(peer.connections()[0].query.back(), (std::pair<std::string, std::string> { "version", "2" }));
}

TEST(SocketIoClient, GivesUpAfterItsAttemptsAndReportsIt)
{
    int closedPort = 0;
    {
        // Made only to learn a port number: once this peer is destroyed nothing listens there, and
        // connecting to it fails quickly.
        SocketPeer gone;
        closedPort = gone.port();
    }
    platform::DispatchQueue queue;
    platform::SocketIoOptions options;
    options.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/publish/";
    options.reconnectionDelay = 20ms;
    // Counts retries and not the first open(), so three connections are tried in all.
    options.reconnectionAttempts = 2;
    SocketIoClient client(options, queue);
    Probe probe;
    probe.listenToClientEvents(client);
    client.open();
    ASSERT_TRUE(SocketPeer::waitUntil(queue, [&] { return probe.count("reconnect_failed") == 1; }));
    // One error for the first open(), then an announcement pair and an error for each of the two
    // retries. "reconnect_failed" follows the last error, with no further attempt announced.
    EXPECT_EQ(probe.names(),
        (std::vector<std::string> { "error", "reconnect_attempt", "reconnecting", "error",
            "reconnect_attempt", "reconnecting", "error", "reconnect_failed" }));
}

TEST(SocketIoClient, StopsAtOnceWhenAHandlerCloses)
{
    SocketPeer peer;
    // With the server down the first connection fails, which leads into the reconnection this test
    // interrupts.
    peer.stopServer();
    platform::DispatchQueue queue;
    SocketIoClient client(fastOptions(peer), queue);
    Probe probe;
    probe.listenToClientEvents(client);
    // Added after the probe's listener, so the probe records the event before the client is closed
    // from within its delivery.
    client.on("reconnect_attempt", [&](SocketIoEvent const&) { client.close(); });
    client.open();
    ASSERT_TRUE(SocketPeer::waitUntil(queue, [&] { return probe.count("reconnect_attempt") == 1; }));
    // Outlasts the 200 ms wait that would come before a second attempt, so a retry left running
    // would show up.
    SocketPeer::waitUntil(
        queue, [] { return false; }, 400ms);
    // Closed inside "reconnect_attempt": no "reconnecting" follows, and no attempt is made.
    EXPECT_EQ(probe.names(), (std::vector<std::string> { "error", "reconnect_attempt" }));
    EXPECT_TRUE(peer.connections().empty());
}

TEST(SocketIoClient, DoesNotRetryWhenTheServerSendsItAway)
{
    SocketPeer peer;
    Connected c(peer, fastOptions(peer));
    peer.disconnectClients();
    ASSERT_TRUE(c.waitFor([&] { return c.probe.count("disconnect") == 1; }));
    EXPECT_EQ(c.probe.all("disconnect")[0].event.payload[1], "io server disconnect");
    // The first retry would come after 100 ms, so half a second of quiet shows that none was
    // scheduled.
    c.waitFor([] { return false; }, 500ms);
    EXPECT_EQ(c.probe.count("reconnect_attempt"), 0u);
    EXPECT_EQ(peer.connections().size(), 1u);
    EXPECT_FALSE(c.client.isOpen());
    // The id belongs to the connection and goes with it.
    EXPECT_TRUE(c.client.id().empty());

    // Opening again is the caller's decision.
    c.client.open();
    ASSERT_TRUE(c.waitFor([&] { return c.client.isOpen() && peer.connections().size() == 2; }));
}

TEST(SocketIoClient, ReportsARefusedConnectWithoutRetrying)
{
    SocketPeer peer;
    // Makes the peer turn the client away during the connect, so the client is never open in this
    // test.
    peer.configure({ { "refuse", "not welcome" } });
    platform::DispatchQueue queue;
    SocketIoClient client(fastOptions(peer), queue);
    Probe probe;
    probe.listenToClientEvents(client);
    client.open();
    ASSERT_TRUE(SocketPeer::waitUntil(queue, [&] { return probe.count("error") == 1; }));
    EXPECT_EQ(probe.all("error")[0].event.payload[1]["message"], "not welcome");
    SocketPeer::waitUntil(
        queue, [] { return false; }, 400ms);
    // No "disconnect" either, since there was no connection to lose, and no retry within four
    // times the first delay.
    EXPECT_EQ(probe.names(), std::vector<std::string> { "error" });
    EXPECT_FALSE(client.isOpen());
}

TEST(SocketIoClient, ARefusalAfterTheConnectIsALostLinkAndIsReconnected)
{
    SocketPeer peer;
    Connected c(peer, fastOptions(peer));
    std::vector<bool> openAtDisconnect;
    // Records what isOpen() says from inside the handler, where a caller might try to emit.
    c.client.on("disconnect", [&](SocketIoEvent const&) { openAtDisconnect.push_back(c.client.isOpen()); });

    // The same packet type as a refused connect, but sent on a link already in use. Here the
    // client treats it as a loss and retries, unlike in the test before.
    peer.sendRaw(R"(4{"message":"not welcome any more"})");
    // Not open as soon as the link is gone, before its events are delivered: an emit would fail.
    for (int i = 0; i < 2500 && c.client.isOpen(); ++i)
        std::this_thread::sleep_for(2ms);
    // The loop above slept for up to 5 seconds without draining the queue, so the state must have
    // changed without any event being delivered.
    EXPECT_FALSE(c.client.isOpen());
    EXPECT_FALSE(c.client.emit("cs_level_log", 1).ok());

    ASSERT_TRUE(c.waitFor([&] { return c.probe.count("connect") == 2 && peer.connections().size() == 2; }));
    // The server's message comes as an error first, then the loss, then the usual reconnection.
    EXPECT_EQ(c.probe.names(),
        (std::vector<std::string> {
            "connect", "error", "disconnect", "reconnect_attempt", "reconnecting", "reconnect", "connect" }));
    EXPECT_EQ(c.probe.all("error")[0].event.payload[1]["message"], "not welcome any more");
    EXPECT_EQ(c.probe.all("disconnect")[0].event.payload[1], "transport error");
    // A single entry: one "disconnect" was delivered, and the client already counted as closed by
    // then.
    EXPECT_EQ(openAtDisconnect, std::vector<bool> { false });
    EXPECT_TRUE(c.client.isOpen());
    EXPECT_EQ(c.client.id(), peer.connections()[1].sid);
}

TEST(SocketIoClient, ClosesCleanlyInsideTheCall)
{
    SocketPeer peer;
    Connected c(peer, fastOptions(peer));
    // Read before close(), to be matched with the peer's record of who left.
    auto sid = c.client.id();
    c.client.close();
    // There is no wait or drain between close() and this check: "disconnect" has to be delivered
    // before close() returns.
    EXPECT_EQ(c.probe.names(), (std::vector<std::string> { "connect", "disconnect" }));
    EXPECT_EQ(c.probe.all("disconnect")[0].event.payload[1], "io client disconnect");
    EXPECT_FALSE(c.client.isOpen());
    EXPECT_FALSE(c.client.emit("cs_level_log", 1).ok());
    ASSERT_TRUE(c.waitFor([&] { return !peer.disconnects().empty(); }));
    EXPECT_EQ(peer.disconnects()[0].sid, sid);
    // The server gives this reason when the client sends a disconnect packet; a socket that merely
    // dropped would be reported differently.
    EXPECT_EQ(peer.disconnects()[0].reason, "client namespace disconnect");
    c.waitFor([] { return false; }, 300ms);
    EXPECT_EQ(c.probe.names().size(), 2u) << "no reconnection after close()";

    // close() is not final: the same client can be opened again and makes a second connection.
    c.client.open();
    ASSERT_TRUE(c.waitFor([&] { return c.client.isOpen() && peer.connections().size() == 2; }));
}

TEST(SocketIoClient, DeliversNothingOnceDestroyed)
{
    SocketPeer peer;
    // Declared before the client, so that the queue outlives it and can still be drained after the
    // client is gone.
    platform::DispatchQueue queue;
    int late = 0;
    auto client = std::make_unique<SocketIoClient>(fastOptions(peer), queue);
    client->on("burst", [&](SocketIoEvent const&) { ++late; });
    client->open();
    ASSERT_TRUE(SocketPeer::waitUntil(queue, [&] { return client->isOpen(); }));
    for (int i = 0; i < 20; ++i)
        peer.emit("burst", nlohmann::json::array({ i }));
    for (int i = 0; i < 500 && queue.empty(); ++i)
        std::this_thread::sleep_for(2ms);
    // The loop above looked at the queue without draining it. Something must be waiting there now,
    // or destroying the client would prove nothing.
    ASSERT_FALSE(queue.empty());

    client.reset();
    // Runs what the client left behind. Those entries must notice that it is gone and not call its
    // handler.
    queue.drain();
    EXPECT_EQ(late, 0);
    ASSERT_TRUE(SocketPeer::waitUntil(queue, [&] { return !peer.disconnects().empty(); }));
    EXPECT_EQ(peer.disconnects()[0].reason, "client namespace disconnect") << "said goodbye on the way out";
}
