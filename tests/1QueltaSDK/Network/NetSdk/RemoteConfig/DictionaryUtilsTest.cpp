// The reflective codec between described objects and maps of JSON values.
#include "1QueltaSDK/Network/NetSdk/RemoteConfig/DictionaryUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <list>

using Hublo::DictionaryUtils;
using Hublo::Extension;
using Value = DictionaryUtils::Value;

namespace {

// Decodes maps of JSON values into the described records below and encodes them back, checking
// conversions, range limits and what is left behind after a failure. Record holds one field for
// each kind the codec treats differently, and Inner serves both as a list element and as an
// optional nested object. The map() helper turns JSON text into the codec's own map type, so the
// cases can be written as plain JSON.
struct Inner {
    int x { 0 };
};

struct Record {
    // Starts at 1 rather than 0 so that a field kept for want of a key can be told from one that
    // was zeroed.
    int count { 1 };
    float rate { 0 };
    bool on { false };
    std::optional<std::string> label;
    std::vector<std::string> names;
    std::vector<Inner> items;
    std::optional<Inner> nested;
    std::map<std::string, Value> extra;
    std::optional<std::map<std::string, Value>> tags;
    double total { 0 };
};

BOOST_DESCRIBE_STRUCT(Inner, (), (x))
BOOST_DESCRIBE_STRUCT(Record, (), (count, rate, on, label, names, items, nested, extra, tags, total))

DictionaryUtils::Map map(char const* json)
{
    DictionaryUtils::Map out;
    // Held in a named variable because items() only refers to the parsed value, which has to
    // outlive the loop.
    auto const parsed = Value::parse(json);
    for (auto const& [key, value] : parsed.items())
        out[key] = value;
    return out;
}

} // namespace

TEST(DictionaryUtils, DecodeConvertsEachFieldToItsType)
{
    Record record;
    // Scalars are converted across kinds: the text "2.5" becomes a number, 1 becomes true, 7
    // becomes the text "7", and "2" inside a list element becomes 2. The key that matches no field
    // is passed over without an error.
    DictionaryUtils::Decode(record, map(R"({"rate":"2.5","on":1,"label":7,"names":["a","b"],
        "items":[{"x":1},{"x":"2"}],"nested":{"x":3},"extra":{"k":[1,null]},"unknown":true})"));
    EXPECT_EQ(record.count, 1); // No key: kept.
    EXPECT_FLOAT_EQ(record.rate, 2.5f);
    EXPECT_TRUE(record.on);
    EXPECT_EQ(record.label, "7");
    EXPECT_EQ(record.names, (std::vector<std::string> { "a", "b" }));
    ASSERT_EQ(record.items.size(), 2u);
    EXPECT_EQ(record.items[1].x, 2);
    ASSERT_TRUE(record.nested);
    EXPECT_EQ(record.nested->x, 3);
    EXPECT_EQ(record.extra.at("k"), Value::parse("[1,null]"));

    // A map field takes a map or none: none leaves an optional map without a value, a plain one empty.
    record.tags.emplace();
    DictionaryUtils::Decode(record, map(R"({"extra":null,"tags":null})"));
    EXPECT_TRUE(record.extra.empty());
    EXPECT_FALSE(record.tags);
    DictionaryUtils::Decode(record, map(R"({"extra":{"k":1},"tags":{"t":true}})"));
    ASSERT_TRUE(record.tags);
    EXPECT_EQ(record.tags->at("t"), true);

    auto const encoded = DictionaryUtils::encode(record);
    EXPECT_EQ(encoded.at("nested"), Value::parse(R"({"x":3})"));
    EXPECT_EQ(encoded.at("label"), "7");
    // A null object encodes to no map at all, which differs from an empty map.
    EXPECT_FALSE(DictionaryUtils::encode(static_cast<Record const*>(nullptr)));
}

TEST(DictionaryUtils, DecodeStopsAtTheFirstValueOfTheWrongKind)
{
    struct Case {
        char const* name;
        char const* json;
    };
    // The numeric limits differ by field: 1e12 is beyond a 32-bit int, 1e39 fits a double but not
    // a float, and 1e309 is beyond a double. Numbers given as text meet the same limits.
    for (auto const& c : { Case { "text for a number", R"({"count":"lots"})" },
             Case { "a list field without a list", R"({"names":"a"})" },
             Case { "an element that is no map", R"({"items":[1]})" },
             Case { "an integer out of range", R"({"count":1e12})" },
             Case { "a float out of range", R"({"rate":1e39})" },
             Case { "text of a float out of range", R"({"rate":"1e39"})" },
             Case { "text beyond every double", R"({"rate":"1e4000"})" },
             Case { "text of a double out of range", R"({"total":"1e309"})" },
             Case { "a map field without a map", R"({"extra":[1]})" } }) {
        SCOPED_TRACE(c.name);
        Record record;
        EXPECT_THROW(DictionaryUtils::Decode(record, map(c.json)), platform::FormatError);
    }
    // The largest float, as written, still fits.
    Record largest;
    // As a double, 3.4028235e38 lies slightly above the exact largest float and only rounds to it,
    // so a plain comparison against that maximum would wrongly refuse it.
    DictionaryUtils::Decode(largest, map(R"({"rate":"3.4028235e38","total":1.7976931348623157e308})"));
    EXPECT_EQ(largest.rate, std::numeric_limits<float>::max());
    EXPECT_EQ(largest.total, std::numeric_limits<double>::max());
    // Fields before the failing one keep their new values.
    Record record;
    // Decoding is not all or nothing: count is described ahead of rate, so 5 is already stored
    // when "x" throws.
    EXPECT_THROW(DictionaryUtils::Decode(record, map(R"({"count":5,"rate":"x"})")), platform::FormatError);
    EXPECT_EQ(record.count, 5);
}

TEST(Extension, IsGenericListOnlyForTheStandardList)
{
    // These are settled at compile time, so a wrong answer stops the build instead of failing a
    // run.
    static_assert(Extension::IsGenericList<std::vector<int>>());
    static_assert(Extension::IsGenericList<std::vector<Inner>>());
    static_assert(!Extension::IsGenericList<std::array<int, 2>>());
    static_assert(!Extension::IsGenericList<std::map<std::string, int>>());
    // A JSON value may hold an array at run time, but its type is still not a list.
    static_assert(!Extension::IsGenericList<Value>());
    static_assert(!Extension::IsGenericList<std::list<int>>());
    SUCCEED();
}
