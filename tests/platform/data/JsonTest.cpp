// The reflective JSON codec: the save-file text, field kinds, and tolerant but strict reading.
#include "platform/data/Json.h"
#include "tests/support/ManyKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Switches {
    bool enableMusic { true };
    bool enableSound { true };
};
// The member order given here is the key order of the written text, so swapping the two names
// would break the exact text expected below.
BOOST_DESCRIBE_STRUCT(Switches, (), (enableMusic, enableSound))

enum class Status { Pass = 0, Fail = 3 };

struct Inner {
    int gold { 5 };
    std::vector<float> weights;
};
BOOST_DESCRIBE_STRUCT(Inner, (), (gold, weights))

class Message {
public:
    virtual ~Message() = default;
    // A 64-bit integer in the base class. It lets the tests check that inherited members are
    // written ahead of the derived ones and that large values never pass through a double.
    std::int64_t clientTime { 0 };

private:
    // It is described in the private list on the next line, so the codec could see it. The
    // expected text in the write test has no such key, which pins that only public members take
    // part.
    int hidden { 7 }; // Not public: never in the text.
    BOOST_DESCRIBE_CLASS(Message, (), (clientTime), (), (hidden))
};

// Holds one member of each kind the codec handles: integer, optional, enum, double, byte, map,
// nested struct and raw JSON. A member added here also changes the exact text expected by the
// write test.
class LevelLog : public Message {
public:
    int level { 0 };
    std::optional<std::string> where;
    Status status { Status::Pass };
    double duration { 0 };
    // The narrow type gives the range checks an edge close at hand: 255 must survive a round trip,
    // while 256 and -1 must be refused rather than wrapped to 0 and 255.
    std::uint8_t small { 0 };
    std::map<std::string, std::string> detail;
    Inner inner;
    // Takes whatever JSON stands under its key, unconverted and with its keys in their written
    // order.
    platform::Json::Value raw;
    BOOST_DESCRIBE_CLASS(
        LevelLog, (Message), (level, where, status, duration, small, detail, inner, raw), (), ())
};

struct Tally {
    platform::OrderedObject<std::string, int> counts;
    std::map<std::string, int> sorted;
};
BOOST_DESCRIBE_STRUCT(Tally, (), (counts, sorted))

std::string replaced(std::string text, std::string const& from, std::string const& to)
{
    // Changes the first match only. The text must contain `from`: otherwise find gives npos and
    // replace throws std::out_of_range.
    return text.replace(text.find(from), from.size(), to);
}

} // namespace

TEST(Json, WritesTheSaveFileTextOfTwoSwitches)
{
    EXPECT_EQ(platform::Json::write(Switches {}), R"({"enableMusic":true,"enableSound":true})");
}

TEST(Json, WritesBaseFieldsFirstNullForEmptyAndEnumsAsNumbers)
{
    LevelLog log;
    // The number is 2^53 + 1. Passed through a double it would come out as 9007199254740992.
    log.clientTime = 9007199254740993; // Beyond a double's exact range: must stay exact.
    log.level = 12;
    log.status = Status::Fail;
    log.duration = 0.1;
    // Widened to double, 0.1f would print as 0.10000000149011612. The expected 0.1 shows that a
    // float is written with the digits a float needs.
    log.inner.weights = { 0.1f, 2.5f };
    // "b" stands before "a" on purpose: a codec that sorted keys would write them the other way
    // round.
    log.raw = platform::Json::Value::parse(R"({"b":1,"a":[true,null]})");
    EXPECT_EQ(platform::Json::write(log),
        R"({"clientTime":9007199254740993,"level":12,"where":null,"status":3,"duration":0.1,"small":0,)"
        R"("detail":{},"inner":{"gold":5,"weights":[0.1,2.5]},"raw":{"b":1,"a":[true,null]}})");
}

TEST(Json, RoundTripsEveryFieldKind)
{
    LevelLog log;
    // The lowest value has a magnitude of 2^63, one more than the highest positive value, so a
    // reader that parsed the digits first and negated them later would overflow.
    log.clientTime = std::numeric_limits<std::int64_t>::min();
    // An empty string is a value, unlike an empty optional, which is written as null. The two must
    // stay apart after reading.
    log.where = "";
    log.status = Status::Fail;
    // One third has no finite decimal form, so exact equality below holds only if enough digits
    // are written to find the same double again.
    log.duration = 1.0 / 3.0;
    log.small = 255;
    log.detail = { { "k", "v" }, { "é", "\"quoted\"" } };
    // The largest finite float and the smallest positive one, where a rounding slip would give
    // infinity or zero.
    log.inner.weights = { 3.4028235e38f, -0.0f, 1e-45f };
    log.raw = platform::Json::Value::parse(R"({"z":1.5,"s":"x"})");

    LevelLog back;
    ASSERT_TRUE(platform::Json::read(platform::Json::write(log), back));
    EXPECT_EQ(back.clientTime, log.clientTime);
    EXPECT_EQ(back.where, std::optional<std::string>(""));
    EXPECT_EQ(back.status, Status::Fail);
    EXPECT_EQ(back.duration, log.duration);
    EXPECT_EQ(back.small, 255);
    EXPECT_EQ(back.detail, log.detail);
    EXPECT_EQ(back.inner.weights, log.inner.weights);
    EXPECT_EQ(back.raw, log.raw);
}

TEST(Json, ReadKeepsDefaultsForMissingKeysAndIgnoresUnknownOnes)
{
    Inner inner;
    inner.gold = 42;
    // Also shows that a whole number is accepted for a float element, and that an unknown key may
    // hold a nested value.
    ASSERT_TRUE(platform::Json::read(R"({"unknown":{"deep":[1,2]},"weights":[1]})", inner));
    EXPECT_EQ(inner.gold, 42);
    EXPECT_EQ(inner.weights, std::vector<float> { 1.0f });

    LevelLog log;
    // The same object is read into twice. A missing key leaves this string alone, while an
    // explicit null in the second read empties it.
    log.where = "kept";
    ASSERT_TRUE(platform::Json::read(R"({"inner":{"weights":[]}})", log));
    EXPECT_EQ(log.inner.gold, 5); // A nested object keeps its own defaults too.
    EXPECT_EQ(log.where, std::optional<std::string>("kept"));
    ASSERT_TRUE(platform::Json::read(R"({"where":null})", log));
    EXPECT_FALSE(log.where.has_value());
}

TEST(Json, ReadRejectsNonObjectsAndMismatchesNamingTheKey)
{
    struct Case {
        const char* name;
        const char* text;
        const char* messagePart;
    };
    // Each messagePart is matched as a part of the message. Mismatches start with the path to the
    // value, with dots between keys and brackets around array positions, as in inner.weights[1].
    // The range rows sit just past the edge: 2147483648 is one above the highest int, and 1e39
    // fits a double but not a float.
    Case const cases[] = {
        { "not JSON", "not json", "not valid JSON" },
        { "empty text", "", "not valid JSON" },
        { "an array", "[1,2]", "not an object" },
        { "a number", "3", "not an object" },
        { "string for an int", R"({"level":"12"})", "level: expected an integer, got string" },
        { "fraction for an int", R"({"level":2.5})", "level: expected an integer" },
        { "int out of range", R"({"level":2147483648})", "level: 2147483648 is out of range" },
        { "byte out of range", R"({"small":256})", "small: 256 is out of range" },
        { "negative for unsigned", R"({"small":-1})", "small: -1 is out of range" },
        { "number for a bool", R"({"where":true})", "where: expected a string, got boolean" },
        { "string for a double", R"({"duration":"x"})", "duration: expected a number" },
        { "float out of range", R"({"inner":{"weights":[1e39]}})",
            "inner.weights[0]: 1e+39 is out of range" },
        { "nested mismatch", R"({"inner":{"weights":[1,"a"]}})", "inner.weights[1]: expected a number" },
        { "map value mismatch", R"({"detail":{"k":1}})", "detail.k: expected a string" },
        { "array for an object", R"({"inner":[]})", "inner: expected an object, got array" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        LevelLog log;
        // 99 differs from the default 0, so both a partly applied read and a reset to defaults
        // would show.
        log.level = 99;
        auto result = platform::Json::read(c.text, log);
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().message.find(c.messagePart), std::string::npos) << result.error().message;
        EXPECT_EQ(log.level, 99); // A failed read changes nothing.
    }
}

TEST(Json, ParseFailuresGiveThePlaceButNotTheText)
{
    // The failures reach the log; what a damaged file held (a code, an id) must not.
    for (char const* text : { R"({"qsdk_key_code":"s3cret"x})", R"({"qsdk_key_code":"s3cret)",
             R"({"qsdk_key_code":"s3cret'; expected "x})", "{\"qsdk_key_code\":\"s3cret\n\"}" }) {
        SCOPED_TRACE(text);
        // The four texts break in different ways: a stray letter after a string, a string that
        // never ends, message-like words inside the string, and a raw line break, which JSON
        // forbids within strings.
        auto parsed = platform::Json::parse(text);
        ASSERT_FALSE(parsed);
        auto const& message = parsed.error().message;
        EXPECT_NE(message.find("not valid JSON"), std::string::npos);
        EXPECT_NE(message.find(", column "), std::string::npos);
        EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
    }
}

TEST(Json, NumberForms)
{
    // Floats take their own shortest text; NaN is written null and read back as NaN.
    EXPECT_EQ(platform::Json::write(std::vector<float> { 0.1f, 1e10f, -2.0f }), "[0.1,10000000000.0,-2.0]");
    EXPECT_EQ(platform::Json::write(std::numeric_limits<double>::quiet_NaN()), "null");
    // Starts at 0 so that the NaN checked below can only come from the read.
    float back = 0;
    ASSERT_TRUE(platform::Json::fromJsonValue(nullptr, back));
    EXPECT_TRUE(std::isnan(back));
    std::uint64_t big = 0;
    // This is 2^64 - 1, which no signed 64-bit integer holds, so unsigned targets need their own
    // path.
    ASSERT_TRUE(platform::Json::fromJsonValue(platform::Json::Value::parse("18446744073709551615"), big));
    EXPECT_EQ(big, std::numeric_limits<std::uint64_t>::max());
    int whole = 0;
    // A number with a zero fraction counts as an integer, while 2.5 is refused in the mismatch
    // test.
    ASSERT_TRUE(platform::Json::fromJsonValue(platform::Json::Value::parse("3.0"), whole));
    EXPECT_EQ(whole, 3);
}

TEST(Json, ReadsTheFirstArgumentOfAnEventPayload)
{
    auto payload
        = platform::Json::parse(R"(["cs_level_log",{"clientTime":5,"level":2,"raw":[1,{"x":null}]}])");
    ASSERT_TRUE(payload);
    LevelLog log;
    // Element 0 is the event's name and element 1 its argument, converted straight from the parsed
    // value without going through text again.
    ASSERT_TRUE(platform::Json::fromJsonValue((*payload)[1], log));
    EXPECT_EQ(log.clientTime, 5);
    EXPECT_EQ(log.level, 2);
    EXPECT_EQ(platform::Json::dump(log.raw), R"([1,{"x":null}])");
}

TEST(Json, RefusesHostileNestingInsteadOfOverflowingTheStack)
{
    // One level per bracket, a million deep: a parser that recursed without a limit would exhaust
    // the stack before it could report an error.
    std::string const deep = std::string(1000000, '[') + std::string(1000000, ']');
    auto parsed = platform::Json::parse(deep);
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().message.find("nests deeper"), std::string::npos);
    // Brackets inside strings are text, not nesting.
    auto text = platform::Json::parse("[\"" + std::string(10000, '[') + "\\\"\"]");
    // The string holds 10000 brackets, then an escaped quote, then its real end. A depth count
    // that ignored strings would refuse it, and one that ignored escapes would lose track of where
    // the string stops.
    ASSERT_TRUE(text) << text.error().message;
    // 512 levels must still parse, so a lower limit would break this.
    EXPECT_TRUE(platform::Json::parse(std::string(512, '[') + std::string(512, ']')));
}

TEST(Json, ReadsAnObjectOfThreeHundredThousandKeysInOrder)
{
    constexpr std::size_t count = 300'000;
    std::string const text = support::manyKeysObject(count);
    auto parsed = platform::Json::parse(text);
    ASSERT_TRUE(parsed) << parsed.error().message;
    ASSERT_EQ(parsed->size(), count);
    EXPECT_EQ(parsed->at("k123456"), 123456);
    // Keys run from k0 to k299999, so this is the first one past the end.
    EXPECT_FALSE(parsed->contains("k300000"));
    EXPECT_EQ(platform::Json::dump(*parsed), text);
    std::map<std::string, int> map;
    // The map sorts its keys, so only the size is compared: a smaller one would mean lost or
    // merged members.
    ASSERT_TRUE(platform::Json::fromJsonValue(*parsed, map));
    EXPECT_EQ(map.size(), count);
}

TEST(Json, RepeatedKeysKeepTheFirstPlaceAndTheLastValue)
{
    // In a small object and in one large enough to be indexed.
    std::string const many = support::manyKeysObject(20);
    struct Case {
        char const* name;
        std::string text;
        std::string read;
    };
    // In the small case "a" stays first but takes the later 3. In the indexed case k0 and k19 are
    // appended again before the closing brace, and the expected text is built from the same object
    // with 0 turned into 99 and 19 into 98 in place.
    Case const cases[] = {
        { "small", R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})" },
        { "indexed", replaced(many, "}", R"(,"k0":99,"k19":98})"),
            replaced(replaced(many, R"("k0":0,)", R"("k0":99,)"), R"("k19":19})", R"("k19":98})") },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = platform::Json::parse(c.text);
        ASSERT_TRUE(parsed) << parsed.error().message;
        EXPECT_EQ(platform::Json::dump(*parsed), c.read);
    }
}

TEST(Json, OrderedMapFieldsKeepInsertionOrder)
{
    Tally tally;
    ASSERT_TRUE(platform::Json::read(R"({"counts":{"z":1,"a":2,"m":3},"sorted":{"z":1,"a":2}})", tally));
    // The ordered type gives z, a, m back as read, while std::map writes its two keys sorted.
    EXPECT_EQ(platform::Json::write(tally), R"({"counts":{"z":1,"a":2,"m":3},"sorted":{"a":2,"z":1}})");
}
