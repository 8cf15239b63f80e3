// The session against the real Socket.IO peer: handshake, init flow, queue, switches, reconnection.
#include "1QueltaSDK/Network/NetSdk/Hublo/NetManager.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSLevelLog.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Preferences.h"
#include "platform/data/Files.h"
#include "tests/1QueltaSDK/SdkHarness.h"
#include "tests/support/LocalTimeZone.h"
#include "tests/support/SocketPeer.h"

#include <gtest/gtest.h>

#include <thread>

using platform::LogLevel;
using namespace std::chrono_literals;

namespace {

// Runs one SDK against one local server for each test. The clock is fixed and the server's address
// is set before a test spawns NetMonobehavior, which opens the connection. The tests then step
// frames until the peer or the log shows what they wait for.
class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        // UTC+5:30 at a fixed instant: the handshake carries "5".
        platform::Clock::setFixed(platform::Clock::Fixed { 1704067200000, 330 });
        NetMonobehavior::SetServerUrl(peer.url());
    }
    void TearDown() override { platform::Clock::setFixed(std::nullopt); }

    // Asks for the instance at each use, because a relaunch or a quit puts another manager in its
    // place and a kept reference would then dangle.
    Hublo::NetManager& net() { return Hublo::NetManager::Instance(); }

    // A failed ASSERT here leaves only this helper, not the test that called it; the test goes on
    // and its own checks fail after it.
    void startAndWaitForSession()
    {
        sdk.engine().spawn<NetMonobehavior>();
        ASSERT_TRUE(sdk.stepUntil([&] { return net().IsOnline(); })) << "no session";
    }

    // Returns a copy of what has arrived so far, so a wait condition has to call it again in each
    // round to see new events.
    std::vector<support::PeerEvent> eventsNamed(std::string_view name) const { return peer.events(name); }

    // Declared before the SDK and so destroyed after it: the client shuts down while its server
    // still exists.
    support::SocketPeer peer;
    sdktest::SdkHarness sdk;
};

} // namespace

TEST_F(Session, FirstLaunchHandshakeAndInitFlow)
{
    sdk.engine().spawn<NetMonobehavior>();
    // Waits for the connection alone, not for the session, because the handshake is complete
    // before the init message is sent.
    ASSERT_TRUE(sdk.stepUntil([&] { return !peer.connections().empty(); }));
    EXPECT_TRUE(sdk.log().contains(LogLevel::Info, "Start Connect With: " + peer.url()));

    auto const first = peer.connections().front();
    // The comparison covers the order of the parameters as well as their values. The code is -1
    // because no earlier session has stored one.
    std::vector<std::pair<std::string, std::string>> const expected {
        { "EIO", "4" },
        { "transport", "websocket" },
        { "version", "1.0.0" },
        { "platform", "android" },
        { "timezone", "5" },
        { "language", "English" },
        { "code", "-1" },
    };
    EXPECT_EQ(first.query, expected);

    // The device id comes a moment later; only then does the init message go out.
    ASSERT_TRUE(sdk.stepUntil([&] { return net().IsOnline(); }));
    auto const inits = eventsNamed("cs_init_session");
    ASSERT_FALSE(inits.empty());
    auto const& init = inits.front().args[0];
    EXPECT_EQ(init["code"], -1);
    EXPECT_EQ(init["deviceId"], platform::Services::deviceInfo().profile().advertising.identifier);
    EXPECT_EQ(init["platform"], "android");
    EXPECT_EQ(init["gameId"], "com.quelta.rhythm");
    // The local wall clock read as UTC: 1704067200000 plus 330 minutes gives 1704087000000.
    EXPECT_EQ(init["clientTime"], 1704067200000 + 330 * 60000);
    // The server's answer carried the code 7, which is stored for later launches in place of the
    // -1 sent here.
    EXPECT_EQ(platform::Preferences::getInt("qsdk_key_code", -1), 7);
    EXPECT_TRUE(sdk.log().contains(LogLevel::Info, "Connected"));
    EXPECT_TRUE(sdk.log().contains(LogLevel::Warning, "<color=#779933>Hublo.SCInitSession</color>"));
}

TEST_F(Session, ImportantMessagesWaitForTheSessionAndKeepTheirTime)
{
    // A damaged file from an earlier run must not cost the messages queued after it.
    auto const file = Hublo::NetManager::QueueFilePath();
    // Has to be in place before the first Send, which is what reads the queue file.
    ASSERT_TRUE(platform::Files::writeAllText(file, "not a record stream"));

    // A message takes its time when it is constructed, so moving the clock between the two gives
    // them 1000 and 2000.
    platform::Clock::setFixed(platform::Clock::Fixed { 1000, 0 });
    Hublo::CSLevelLog(1, "start", 0, "pass", "").Send(true);
    platform::Clock::setFixed(platform::Clock::Fixed { 2000, 0 });
    Hublo::CSLevelLog(2, "finish", 0, "pass", "").Send(true);
    EXPECT_TRUE(sdk.log().contains(LogLevel::Info, "Error read file"));
    EXPECT_TRUE(platform::Files::exists(file + ".damaged"));
    // Both messages count, although the first one met the damaged file.
    EXPECT_EQ(net().QueuedCount(), 2u);

    // A new launch reads them back from the file.
    sdk.relaunch();
    // Set again after the relaunch and before the component starts, so that the new launch
    // connects to this peer.
    NetMonobehavior::SetServerUrl(peer.url());
    // Later than both messages: if the time were taken on sending, they would arrive with 5000.
    platform::Clock::setFixed(platform::Clock::Fixed { 5000, 0 });
    startAndWaitForSession();
    ASSERT_TRUE(sdk.stepUntil([&] { return eventsNamed("cs_level_log").size() == 2; }));

    auto const logs = eventsNamed("cs_level_log");
    // The messages arrive in the order they were queued, level 1 before level 2.
    EXPECT_EQ(logs[0].args[0]["level"], 1);
    EXPECT_EQ(logs[0].args[0]["clientTime"], 1000);
    EXPECT_EQ(logs[1].args[0]["level"], 2);
    EXPECT_EQ(logs[1].args[0]["clientTime"], 2000);
    EXPECT_EQ(net().QueuedCount(), 0u);
    // Once the queue is sent the file is still there and decodes to an empty queue; otherwise the
    // next launch would send the same messages again.
    auto const bytes = platform::Files::readAllBytes(file);
    ASSERT_TRUE(bytes);
    auto const stored = Hublo::MessageCatalogue::Decode(*bytes);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->empty());
}

TEST_F(Session, LevelLogWithoutSessionIsDroppedAndSentOnceOnline)
{
    // A level log sent this way is not an important message, so without a session it is traced and
    // dropped instead of queued.
    LogManager::LogLevel(55, LevelDifficulty::Finish, 0, PassLevelStatus::Pass, "");
    EXPECT_TRUE(sdk.log().contains(LogLevel::Warning, "<color=#0092cc>QueltaSDK: Not online</color>"));
    EXPECT_TRUE(sdk.log().contains(LogLevel::Warning, "<color=#0092cc>Hublo.CSLevelLog</color>"));

    startAndWaitForSession();
    LogManager::LogLevel(55, LevelDifficulty::Finish, 0, PassLevelStatus::Pass, "");
    ASSERT_TRUE(sdk.stepUntil([&] { return !eventsNamed("cs_level_log").empty(); }));
    // Gives a wrongly kept first message time to arrive; it would make the count two.
    sdk.stepFor(100ms);
    auto const logs = eventsNamed("cs_level_log");
    ASSERT_EQ(logs.size(), 1u);
    auto const& log = logs[0].args[0];
    EXPECT_EQ(log["level"], 55);
    EXPECT_EQ(log["difficulty"], "finish");
    EXPECT_EQ(log["duration"], 0);
    EXPECT_EQ(log["status"], "pass");
    EXPECT_EQ(log["where"], "");
}

TEST_F(Session, ServerConfigurationSwitchesAndStores)
{
    startAndWaitForSession();

    // Only logLevel given: every other kind is switched off.
    peer.sendClientConfig({ { "logLevel", true } });
    // LogAds turning false is the sign that the configuration has been applied; the keys it leaves
    // out count as false.
    ASSERT_TRUE(sdk.stepUntil([] { return !Hublo::LogConfig::LogAds; }));
    EXPECT_TRUE(Hublo::LogConfig::LogLevel);
    LogManager::LogAds(AdsType::RewardedVideo, "id", "source", "name", "where", 1);
    EXPECT_TRUE(sdk.log().contains(LogLevel::Warning, "Server Config Turn Off Log Ads"));

    // The same key stands in both parts with different values, and the one in mapKeyValue wins: 2
    // and not 1. The unknown key is left out of what is stored, even though its value is an array.
    peer.sendRemoteConfig({ { "remoteConfigData", { { "coinUpdateLevelBase", 1 } } },
        { "mapKeyValue", { { "coinUpdateLevelBase", 2 }, { "unknown", { 1, 2 } } } } });
    ASSERT_TRUE(sdk.stepUntil([] { return platform::Preferences::hasKey("quelta_sc_remote_config"); }));
    auto const stored = nlohmann::json::parse(platform::Preferences::getString("quelta_sc_remote_config"));
    EXPECT_EQ(stored, nlohmann::json::parse(R"({"coinUpdateLevelBase":2.0})"));
    // The value is in force in the running session too, not just stored for the next launch.
    EXPECT_FLOAT_EQ(Hublo::RemoteConfigManager::Config().coinUpdateLevelBase, 2.0f);

    // An ad log that slipped past the switch would need a moment to reach the peer, so the absence
    // is checked after a pause.
    sdk.stepFor(100ms);
    EXPECT_EQ(eventsNamed("cs_ad_log").size(), 0u);
}

TEST_F(Session, PayloadThatDoesNotFitIsReportedAndLaterEventsHandled)
{
    startAndWaitForSession();
    // The Socket.IO event packet as the server sends it.
    auto event = [](char const* name, nlohmann::json const& payload) {
        return "2" + nlohmann::json::array({ name, payload }).dump();
    };
    // Put into the frame as text further down, so the nesting meets its first parser on the
    // receiving side.
    std::string const deep = support::nestedArrays(200000);
    std::string const accents = support::accents(150);
    struct Case {
        char const* name;
        std::string frame; // After the Engine.IO message type.
        bool fitsItsClass; // Read, traced, then refused by its reaction.
    };
    // The cases fail at different depths: the frame is no event, the payload does not fit its
    // class, or the class reads it and applying the value fails. For the last kind, "1e39" is a
    // valid number but lies above the largest float, about 3.4e38.
    Case const cases[] = {
        { "a switch of the wrong kind", event("sc_client_config", { { "logLevel", "yes" } }), false },
        { "remote config without its record",
            event("sc_remote_config", { { "mapKeyValue", { { "coinUpdateLevelBase", 2 } } } }), false },
        { "a remote value that does not convert",
            event("sc_remote_config",
                { { "remoteConfigData", nlohmann::json::object() },
                    { "mapKeyValue", { { "coinUpdateLevelBase", "lots" } } } }),
            true },
        { "a remote value beyond the float range",
            event("sc_remote_config",
                { { "remoteConfigData", nlohmann::json::object() },
                    { "mapKeyValue", { { "coinUpdateLevelBase", "1e39" } } } }),
            true },
        { "no object at all", event("sc_init_session", 7), false },
        { "a remote value nested too deep",
            R"(2["sc_remote_config",{"remoteConfigData":{},"mapKeyValue":{"coinUpdateLevelBase":)" + deep
                + "}}]",
            false },
        // Quoted in the error cut after 200 bytes, in the middle of an accent.
        { "no event array, many accents", "2{" + accents + "}", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the OnError line of the previous case would end the wait at once.
        sdk.log().clear();
        peer.sendRaw(c.frame);
        ASSERT_TRUE(sdk.stepUntil([&] { return sdk.log().contains(LogLevel::Info, "OnError"); }));
        // The coloured trace is written once the message class has been read, so its presence
        // tells a payload refused on use from one refused on reading.
        EXPECT_EQ(sdk.log().contains(LogLevel::Warning, "<color=#779933>"), c.fitsItsClass);
    }
    // None of the refused payloads may leave a partial effect: the switch is still on and no
    // remote configuration was stored.
    EXPECT_TRUE(Hublo::LogConfig::LogLevel);
    EXPECT_FALSE(platform::Preferences::hasKey("quelta_sc_remote_config"));

    // A key of another kind that converts is taken: "true" for true.
    peer.sendClientConfig({ { "logAd", "true" } });
    // The configuration names only logAd, so LogLevel going off shows that it was applied.
    ASSERT_TRUE(sdk.stepUntil([] { return !Hublo::LogConfig::LogLevel; }));
    EXPECT_TRUE(Hublo::LogConfig::LogAds);
}

TEST_F(Session, ServerRestartEndsTheSessionAndResumesIt)
{
    startAndWaitForSession();
    // Kept because the reconnecting handshake has to name this connection's id.
    auto const firstSid = peer.connections().front().sid;

    peer.stopServer();
    ASSERT_TRUE(sdk.stepUntil([&] { return sdk.log().contains(LogLevel::Info, "Reconnecting"); }));
    EXPECT_FALSE(net().IsSessionStarted());
    // Dropped for good: the check further down finds no level log at the peer after the session
    // resumes.
    LogManager::LogLevel(3, LevelDifficulty::Start, 0, PassLevelStatus::Pass, "");
    EXPECT_TRUE(sdk.log().contains(LogLevel::Warning, "<color=#0092cc>QueltaSDK: Not online</color>"));

    peer.startServer();
    // Needs both conditions: the second connection is open before the init exchange has made the
    // session online. The longer limit leaves time for the retries.
    ASSERT_TRUE(sdk.stepUntil([&] { return peer.connections().size() >= 2 && net().IsOnline(); }, 20s));
    auto const second = peer.connections().back();
    // Stops the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(second.query.empty());
    EXPECT_EQ(second.query.back(), (std::pair<std::string, std::string> { "session", firstSid }));
    // The resumed connection goes through the init exchange again, so the peer has seen one init
    // message for each connection.
    EXPECT_EQ(eventsNamed("cs_init_session").size(), 2u);
    EXPECT_TRUE(sdk.log().contains(LogLevel::Info, "Reconnected"));
    EXPECT_EQ(eventsNamed("cs_level_log").size(), 0u);
    // The code from the first session now goes with the handshake.
    EXPECT_EQ(net().HandshakeQuery().back().first, "session");
}

TEST_F(Session, ARefusalAfterTheConnectKeepsImportantMessagesAndReconnects)
{
    startAndWaitForSession();

    // "4" is the Socket.IO type of a connect error, here sent on a link that is already connected.
    peer.sendRaw(R"(4{"message":"not welcome any more"})");
    // Before the frame loop hears of it, the session is offline already: nothing goes to a dead link.
    for (int i = 0; i < 2500 && net().IsOnline(); ++i)
        std::this_thread::sleep_for(2ms);
    ASSERT_FALSE(net().IsOnline());
    platform::Clock::setFixed(platform::Clock::Fixed { 3000, 0 });
    Hublo::CSLevelLog(4, "start", 0, "pass", "").Send(true);
    // Queued and not sent: the message was created between the refusal and the first frame that
    // handles it.
    EXPECT_EQ(net().QueuedCount(), 1u);

    ASSERT_TRUE(sdk.stepUntil([&] { return !eventsNamed("cs_level_log").empty(); }, 20s));
    EXPECT_TRUE(sdk.log().contains(LogLevel::Info, "OnError"));
    EXPECT_TRUE(sdk.log().contains(LogLevel::Info, "OnDisconnect"));
    EXPECT_TRUE(sdk.log().contains(LogLevel::Info, "Reconnected"));
    // One refusal leads to one new connection, not to several attempts that each succeed.
    EXPECT_EQ(peer.connections().size(), 2u);
    // The queued message keeps the time of its creation across the reconnection.
    EXPECT_EQ(eventsNamed("cs_level_log")[0].args[0]["clientTime"], 3000);
    EXPECT_EQ(net().QueuedCount(), 0u);
}

// Does without the fixture because that fixes the clock, while this test needs the process's own
// time zone.
TEST(SessionHandshake, TimezoneComesFromTheRealLocalClock)
{
    support::SocketPeer peer;
    sdktest::SdkHarness sdk;
    struct Case {
        char const* zone;
        char const* hours;
    };
    // The handshake carries whole hours with the minutes cut off towards zero: 5:30 gives "5", and
    // -3:30 gives "-3", not "-4".
    for (auto const& c : { Case { "XST-7", "7" }, Case { "YST5", "-5" }, Case { "IST-5:30", "5" },
             Case { "NST3:30", "-3" } }) {
        SCOPED_TRACE(c.zone);
        support::LocalTimeZone zone(c.zone);
        // The peer keeps the connections of earlier zones, so each pass waits for the count to
        // grow and then reads the last one.
        auto const before = peer.connections().size();
        Hublo::NetManager::Instance().Start(peer.url());
        ASSERT_TRUE(sdk.stepUntil([&] { return peer.connections().size() > before; }));
        auto const query = peer.connections().back().query;
        auto const timezone = std::find_if(
            query.begin(), query.end(), [](auto const& parameter) { return parameter.first == "timezone"; });
        ASSERT_NE(timezone, query.end());
        EXPECT_EQ(timezone->second, c.hours);
        // Its network thread is joined before the zone changes back.
        Hublo::NetManager::Destroy();
    }
}

TEST_F(Session, HandshakeValuesThatWouldBreakTheUrlAreEscaped)
{
    // Each of these characters would break a raw query: "&" would start a parameter named x, "#"
    // would end the query, and a space is not allowed in it.
    platform::Services::deviceInfo().profile().applicationVersion = "1.2 beta&x=#?";
    sdk.engine().spawn<NetMonobehavior>();
    ASSERT_TRUE(sdk.stepUntil([&] { return !peer.connections().empty(); }));
    auto const connection = peer.connections().front();
    auto const version = std::find_if(connection.query.begin(), connection.query.end(),
        [](auto const& parameter) { return parameter.first == "version"; });
    ASSERT_NE(version, connection.query.end());
    // The peer's parsed query gives the value back unchanged, while the text checked below is the
    // query as it was sent.
    EXPECT_EQ(version->second, "1.2 beta&x=#?");
    // The rest goes byte for byte.
    EXPECT_NE(connection.queryText.find("&platform=android&timezone=5&language=English&code=-1"),
        std::string::npos);
}

TEST_F(Session, WithNoServerTheRetriesGoToTheLogOnly)
{
    // The address set for the fixture stays the same, but nothing listens there when the component
    // starts.
    peer.stopServer();
    sdk.engine().spawn<NetMonobehavior>();
    ASSERT_TRUE(sdk.stepUntil([&] { return sdk.log().contains(LogLevel::Info, "ReconnectAttempt"); }, 15s));
    // A few more frames, so that a warning written just after the attempt is counted too.
    sdk.engine().stepFrames(10);
    // Warnings and errors reach the terminal; a retry writes neither.
    EXPECT_EQ(sdk.log().count(LogLevel::Warning), 0u);
    EXPECT_EQ(sdk.log().count(LogLevel::Error), 0u);
    EXPECT_FALSE(net().IsOnline());
}

TEST_F(Session, AFailedQueueWriteLosesNoImportantMessage)
{
    std::vector<std::string> printed;
    // The callback holds a reference to the local list, so it has to be taken out again before the
    // test ends.
    platform::StandardOutput::setCapture([&](std::string_view line) { printed.emplace_back(line); });
    platform::Files::simulateWriteFailure(0);
    Hublo::CSLevelLog(9, "start", 0, "pass", "").Send(true);
    // Lifted before the session starts, so that the failure hits just the one save and the later
    // saves work.
    platform::Files::simulateWriteFailure(std::nullopt);
    platform::StandardOutput::setCapture({});

    // Exactly one line for one failed write; the index below also depends on it.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].starts_with("Exception caught in process: "));
    EXPECT_FALSE(platform::Files::exists(Hublo::NetManager::QueueFilePath()));
    // The message exists in memory alone now, and the session has to deliver it from there.
    EXPECT_EQ(net().QueuedCount(), 1u);

    startAndWaitForSession();
    ASSERT_TRUE(sdk.stepUntil([&] { return !eventsNamed("cs_level_log").empty(); }));
    EXPECT_EQ(eventsNamed("cs_level_log")[0].args[0]["level"], 9);
}

TEST_F(Session, DroppedMessagesLeaveNothingBehind)
{
    for (int i = 0; i < 5000; ++i)
        LogManager::LogLevel(i, LevelDifficulty::Start, 0, PassLevelStatus::Pass, "");
    EXPECT_EQ(net().QueuedCount(), 0u);
    EXPECT_FALSE(platform::Files::exists(Hublo::NetManager::QueueFilePath()));
    // Each dropped message writes four warnings, 20000 in total, so these traces are not thinned
    // out even when thousands follow each other.
    EXPECT_EQ(sdk.log().count(LogLevel::Warning), 5000u * 4);
}

TEST_F(Session, QuittingEndsTheSession)
{
    startAndWaitForSession();
    sdk.engine().quit();
    // The peer has to see the link close while frames are still being stepped, not merely when the
    // process ends.
    ASSERT_TRUE(sdk.stepUntil([&] { return !peer.disconnects().empty(); }));
    // A new manager, not yet started, stands in for the one that closed.
    EXPECT_EQ(net().Manager(), nullptr);
}

TEST_F(Session, AFloodOfServerEventsIsTracedBoundedAndTheSessionComesBack)
{
    startAndWaitForSession();
    // Leaves out the traces of the init exchange, so that the later checks concern just the flood
    // and what follows.
    sdk.log().clear();
    double const floodStart = sdk.engine().time().realtimeSinceStartup();
    std::string const tracedClass = "<color=#779933>Hublo.SCAdLog</color>";
    // As fast as the socket takes them, each longer than a log line should be, on this connection only.
    peer.flood({ .bytes = 4096 });
    // The client gives up the link by itself when it is flooded; the test does not ask for it.
    ASSERT_TRUE(sdk.stepUntil([&] { return sdk.log().contains(LogLevel::Info, "OnDisconnect"); }, 20s));
    // The peer sees the link go in its own time.
    ASSERT_TRUE(sdk.stepUntil([&] { return !peer.floodEnds().empty(); }));
    EXPECT_EQ(peer.floodEnds()[0].reason, "disconnect");

    // Offline: an important message waits for the next session, which starts as usual.
    platform::Clock::setFixed(platform::Clock::Fixed { 7000, 0 });
    Hublo::CSLevelLog(8, "start", 0, "pass", "").Send(true);
    ASSERT_TRUE(sdk.stepUntil([&] { return !eventsNamed("cs_level_log").empty(); }, 20s));
    EXPECT_EQ(eventsNamed("cs_level_log")[0].args[0]["clientTime"], 7000);
    EXPECT_TRUE(net().IsOnline());
    // The flood costs one reconnection, and the new link is not flooded in turn.
    EXPECT_EQ(peer.connections().size(), 2u);

    // Ten of the events were traced in full per ten seconds of the engine's time (a busy machine
    // takes more frames before the link drops), their JSON cut; the rest is counted once the
    // session goes.
    auto const windows
        = static_cast<std::size_t>((sdk.engine().time().realtimeSinceStartup() - floodStart) / 10) + 1;
    std::size_t classLines = 0;
    for (auto const& entry : sdk.log().entries()) {
        // Adds one when the line is exactly the class name; the JSON of the same event is a line
        // of its own and is not counted.
        classLines += entry.text == tracedClass;
        if (entry.text.starts_with("<color=#779933>")) {
            // Far below the 4096 bytes of an event, so a payload traced uncut would fail here.
            EXPECT_LT(entry.text.size(), 1100u);
        }
    }
    // The lower bound shows that tracing went on up to its limit, so the upper bound is not met
    // simply by logging nothing.
    EXPECT_GE(classLines, 10u);
    EXPECT_LE(classLines, 10 * windows);
    EXPECT_TRUE(
        sdk.log().contains(LogLevel::Warning, "<color=#779933>{\"status\":0,\"message\":\"Success\""));
    EXPECT_TRUE(sdk.log().contains(LogLevel::Warning, "... (4"));
    EXPECT_TRUE(sdk.log().contains(LogLevel::Info, "OnError"));
    // Ending the manager makes it report the events it has counted without tracing, so the two
    // checks after it have to follow this call.
    Hublo::NetManager::Destroy();
    EXPECT_TRUE(sdk.log().contains(LogLevel::Warning, "QueltaSDK: received Hublo.SCAdLog: "));
    EXPECT_TRUE(sdk.log().contains(LogLevel::Warning, " more left out of the log (over "));
}
