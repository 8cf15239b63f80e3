// The wire form of the server messages and the record form of the queue file.
#include "1QueltaSDK/Network/NetSdk/Hublo/item/MessageCatalogue.h"
#include "1QueltaSDK/Network/NetSdk/AccountManager/cs/CSInitSession.h"
#include "1QueltaSDK/Network/NetSdk/AccountManager/sc/SCClientConfig.h"
#include "1QueltaSDK/Network/NetSdk/AccountManager/sc/SCInitSession.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/sc/SCForceClose.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSLevelLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSResourceLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSSessionModeLog.h"
#include "platform/core/Clock.h"
#include "platform/data/Json.h"
#include "tests/support/LocalTimeZone.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Hublo;

namespace {

// Holds the process-wide clock at one instant for a scope, so an assertion that leaves the test
// early still gives the real clock back. Two of these must not be nested: the inner one's end
// clears the fixed time instead of restoring the outer one's.
class FixedClock {
public:
    FixedClock(std::int64_t utcMilliseconds, int offsetMinutes)
    {
        platform::Clock::setFixed(platform::Clock::Fixed { utcMilliseconds, offsetMinutes });
    }
    ~FixedClock() { platform::Clock::setFixed(std::nullopt); }
};

// 2024-01-01 00:00:00 UTC.
constexpr std::int64_t newYear2024 = 1704067200000;

} // namespace

TEST(CSMessage, ClientTimeIsTheLocalWallClockReadAsUtc)
{
    // Local 2024-01-01 07:00:00.2509 at UTC+7: the fraction of a millisecond is dropped and the
    // zone is not applied.
    struct Case {
        char const* name;
        int offsetMinutes;
    };
    for (auto const& c : { Case { "UTC+7", 7 * 60 }, Case { "UTC-5", -5 * 60 }, Case { "UTC", 0 } }) {
        SCOPED_TRACE(c.name);
        // The wall clock reads 07:00:00.250 in each case, which taken as UTC is 1704092400250.
        std::int64_t const localAsUtc = newYear2024 + 7 * 3600000 + 250;
        // Works back from the wall clock to the instant: at UTC+7 it is 1704067200250, at UTC-5 it
        // is 1704110400250. The instants differ while the local reading, and so the expected
        // clientTime, stays the same.
        FixedClock clock(localAsUtc - std::int64_t(c.offsetMinutes) * 60000, c.offsetMinutes);
        EXPECT_EQ(CSLevelLog().clientTime, localAsUtc);
    }
}

TEST(CSMessage, ClientTimeTakesTheZoneOfTheRealLocalClock)
{
    struct Case {
        char const* zone;
        int offsetMinutes;
    };
    auto utcNow = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // POSIX zone strings count hours west of Greenwich, so their sign is the reverse of the
    // offset: "XST-7" lies at UTC+7 and "NST3:30" at UTC-3:30, or -210 minutes. The half hours
    // catch an offset that is rounded to whole hours.
    for (auto const& c : { Case { "XST-7", 7 * 60 }, Case { "YST5", -5 * 60 }, Case { "IST-5:30", 330 },
             Case { "NST3:30", -210 } }) {
        SCOPED_TRACE(c.zone);
        support::LocalTimeZone zone(c.zone);
        // The real clock runs on during the test, so the message's time is held between two
        // readings and not compared with a single value.
        auto const before = utcNow();
        auto const clientTime = CSLevelLog().clientTime;
        auto const after = utcNow();
        std::int64_t const offset = std::int64_t(c.offsetMinutes) * 60000;
        EXPECT_GE(clientTime, before + offset);
        EXPECT_LE(clientTime, after + offset);
    }
}

TEST(CSMessage, WritesEveryFieldWithUnsetStringsAsNull)
{
    FixedClock clock(newYear2024, 0);
    // The default constructor leaves the strings unset, and these must appear as null keys instead
    // of being left out.
    auto const blank = platform::Json::Value::parse(CSLevelLog().ToJson());
    EXPECT_EQ(blank,
        platform::Json::Value::parse(
            R"({"clientTime":1704067200000,"level":0,"difficulty":null,"duration":0,"status":null,"where":null})"));

    // An empty string is a value of its own: "where" was given as "" and must not turn into null.
    auto const filled = platform::Json::Value::parse(CSLevelLog(55, "finish", 0, "pass", "").ToJson());
    EXPECT_EQ(filled["where"], "");
    EXPECT_EQ(filled["difficulty"], "finish");
    EXPECT_EQ(filled["level"], 55);

    auto const resource = platform::Json::Value::parse(
        CSResourceLog("earn", "coin", "c1", "Gold", 5, 2, 10, 15, std::nullopt).ToJson());
    EXPECT_TRUE(resource["detail"].is_null());
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through floating point
    // would give back 9007199254740992.
    auto const session = platform::Json::Value::parse(
        CSSessionModeLog("story", 9007199254740993, 9007199254740995, 2, 3).ToJson());
    EXPECT_EQ(session["startTime"].get<std::int64_t>(), 9007199254740993);
    EXPECT_EQ(CSLevelLog().FullName(), "Hublo.CSLevelLog");
}

TEST(SCMessage, ReadsTheFieldsItKnowsAndKeepsDefaultsForAbsentKeys)
{
    // An unknown key is passed over whatever its kind, here an array, and logAd keeps its default
    // because the object does not name it.
    SCClientConfig config;
    ASSERT_TRUE(
        config.FromJson(platform::Json::Value::parse(R"({"logLevel":true,"unknown":[1,2],"status":1})")));
    EXPECT_TRUE(config.logLevel);
    EXPECT_FALSE(config.logAd);
    EXPECT_EQ(config.status, 1);

    SCInitSession init;
    ASSERT_TRUE(init.FromJson(platform::Json::Value::parse(R"({"message":"Success"})")));
    EXPECT_EQ(init.code, 0);
    EXPECT_EQ(init.ToString(), "Hublo.SCInitSession: Success");

    // A known key that cannot be converted and a payload that is no object are both refused by the
    // return value, not by an exception.
    SCInitSession wrong;
    EXPECT_FALSE(wrong.FromJson(platform::Json::Value::parse(R"({"code":"seven"})")));
    EXPECT_FALSE(wrong.FromJson(platform::Json::Value::parse(R"([1])")));
    EXPECT_EQ(SCForceClose().ToString(), "SCForceClose: ");
}

TEST(SCMessage, ConvertsEachKeyToItsFieldsType)
{
    // What the fields read as: logAd, code, status, timeServer and message, or nothing when the
    // event is refused.
    struct Read {
        bool logAd;
        int code;
        int status;
        std::int64_t timeServer;
        std::optional<std::string> message;
        bool operator==(Read const&) const = default;
    };
    struct Case {
        char const* json;
        std::optional<Read> expected;
    };
    Read const blank { false, 0, 0, 0, std::nullopt };
    // Starts from the blank record and applies one change, so a case names just the fields that
    // differ; the others are still compared with their defaults.
    auto with = [&](auto change) {
        Read read = blank;
        change(read);
        return std::optional<Read>(read);
    };
    // Number and text follow different rules. For a bool, the number 1 is true but the text "1" is
    // refused, while "true" and "False" are taken in either case of the first letter. For an
    // integer, the number 7.0 reads as 7 and the text " -3 " as -3, but "7.5" and "1e12" are
    // refused.
    Case const cases[] = {
        { R"({"logAd":1})", with([](Read& r) { r.logAd = true; }) },
        { R"({"logAd":0})", blank },
        { R"({"logAd":"true"})", with([](Read& r) { r.logAd = true; }) },
        { R"({"logAd":"False"})", blank },
        { R"({"code":"7"})", with([](Read& r) { r.code = 7; }) },
        { R"({"code":" -3 "})", with([](Read& r) { r.code = -3; }) },
        { R"({"code":7.0})", with([](Read& r) { r.code = 7; }) },
        { R"({"status":"0"})", blank },
        { R"({"status":"1","code":"+2"})", with([](Read& r) { r.status = 1, r.code = 2; }) },
        { R"({"timeServer":"9007199254740993"})", with([](Read& r) { r.timeServer = 9007199254740993; }) },
        { R"({"message":404})", with([](Read& r) { r.message = "404"; }) },
        // What cannot be converted still refuses the whole event.
        { R"({"logAd":2})", std::nullopt },
        { R"({"logAd":"yes"})", std::nullopt },
        { R"({"logAd":"1"})", std::nullopt },
        { R"({"code":"seven"})", std::nullopt },
        { R"({"code":"7.5"})", std::nullopt },
        { R"({"code":"1e12"})", std::nullopt },
        { R"({"status":true})", std::nullopt },
        { R"({"message":["a"]})", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.json);
        SCClientConfig config;
        SCInitSession init;
        auto const object = platform::Json::Value::parse(c.json);
        // Both classes read the same object, and the case counts as read only when both accept it.
        // If the first refuses, the second is not tried, which does no harm because the fields are
        // compared only after a full read.
        bool const read
            = static_cast<bool>(config.FromJson(object)) && static_cast<bool>(init.FromJson(object));
        if (!c.expected) {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        // The parentheses around the braces are needed: without them the preprocessor would split
        // the macro's arguments at the commas of the initializer.
        EXPECT_EQ(
            (Read { config.logAd, init.code, init.status, init.timeServer, init.message }), *c.expected);
    }
}

TEST(MessageCatalogue, QueueRoundTripsEveryFieldKind)
{
    FixedClock clock(newYear2024, 420);
    // The messages are chosen for their field kinds: an unset string beside an empty one, a map
    // with an empty value, a negative number, and a 64-bit number too large for a double.
    MessageCatalogue::Queue queue;
    queue.push_back(std::make_unique<CSLevelLog>(3, "start", 0, std::nullopt, ""));
    queue.push_back(std::make_unique<CSResourceLog>("earn", "coin", "c1", "Gold", 5, 2, 10, 15,
        std::map<std::string, std::string> { { "a", "1" }, { "b", "" } }));
    queue.push_back(std::make_unique<CSSessionModeLog>("story", -1, 9007199254740995, 2, 3));
    queue.push_back(std::make_unique<CSInitSession>(detail::RecordBlank {}));

    auto bytes = MessageCatalogue::Encode(queue);
    ASSERT_TRUE(bytes) << bytes.error().message;
    auto decoded = MessageCatalogue::Decode(*bytes);
    ASSERT_TRUE(decoded) << decoded.error().message;
    // Must stop the test on a mismatch, since the loop indexes both queues by the same position.
    ASSERT_EQ(decoded->size(), queue.size());
    for (std::size_t i = 0; i < queue.size(); ++i) {
        SCOPED_TRACE(queue[i]->FullName());
        // The class name shows that the right type was rebuilt and the JSON that its fields kept
        // their values, clientTime included.
        EXPECT_EQ((*decoded)[i]->FullName(), queue[i]->FullName());
        EXPECT_EQ((*decoded)[i]->ToJson(), queue[i]->ToJson());
    }
}

TEST(MessageCatalogue, RejectsAnythingButTheKnownMessageClasses)
{
    FixedClock clock(newYear2024, 0);
    MessageCatalogue::Queue queue;
    queue.push_back(std::make_unique<CSLevelLog>(3, "start", 0, "pass", ""));
    // This stream is the sound one that the damaged variants are made from, so their refusal comes
    // from the damage alone.
    auto good = MessageCatalogue::Encode(queue);
    ASSERT_TRUE(good);

    // A foreign class in an otherwise well-formed stream.
    auto schema = MessageCatalogue::QueueSchema();
    // The writer is given a schema that knows the extra class, so the stream comes out well formed
    // and the refusal has to come from Decode.
    schema.classes.push_back(
        { "System.Diagnostics.Process", { { "StartInfo", platform::Nrbf::MemberType::String } } });
    auto foreign = platform::Nrbf::writeObjects(schema,
        { platform::Nrbf::Object { "System.Diagnostics.Process", { { "StartInfo", std::string("sh") } } } });
    ASSERT_TRUE(foreign);

    auto truncated = *good;
    truncated.resize(truncated.size() / 2);
    auto flipped = *good;
    // XOR with a value other than zero is sure to change the byte. It may fall inside a text or a
    // number, where the stream still reads, which is why this variant is kept out of the table
    // below.
    flipped[flipped.size() / 2] ^= 0x5a;
    std::vector<std::uint8_t> const garbage { 'n', 'o', 't', ' ', 'n', 'r', 'b', 'f' };

    struct Case {
        char const* name;
        std::vector<std::uint8_t> bytes;
    };
    for (auto const& c : { Case { "foreign class", *foreign }, Case { "truncated", truncated },
             Case { "garbage", garbage } }) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(MessageCatalogue::Decode(c.bytes));
    }
    // A flipped byte either still reads as a level log or fails; it never makes anything else.
    if (auto decoded = MessageCatalogue::Decode(flipped)) {
        for (auto const& message : *decoded)
            EXPECT_EQ(message->FullName(), "Hublo.CSLevelLog");
    }
}
