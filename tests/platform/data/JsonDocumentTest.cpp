// Documents: node access by key and index, conversions, and misuse reported with its path.
#include "platform/data/JsonDocument.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

namespace {

// Shared by two tests, which count on its shape: song has three keys, notes has one element, and
// sectionNotes has two rows. Adding a key or a section would break the size check or the
// out-of-range index check.
char const* const chart = R"({"song":{"speed":2.5,"needsVoices":true,"notes":[
    {"sectionNotes":[[1200,1,0.0],[1500.5,7,250]],"mustHitSection":false}]}})";

}

TEST(JsonDocument, ReadsNodesByKeyAndIndex)
{
    auto document = platform::JsonDocument::parse(chart);
    ASSERT_TRUE(document);
    auto song = document->root()["song"];
    EXPECT_TRUE(song.isObject());
    EXPECT_TRUE(song.has("speed"));
    EXPECT_FALSE(song.has("bpm"));
    EXPECT_EQ(song.size(), 3u);
    EXPECT_FLOAT_EQ(song["speed"].toFloat(), 2.5f);
    EXPECT_TRUE(song["needsVoices"].toBool());
    auto notes = song["notes"][0]["sectionNotes"];
    ASSERT_TRUE(notes.isArray());
    EXPECT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0][0].toInt(), 1200);
    EXPECT_FLOAT_EQ(notes[1][0].toFloat(), 1500.5f);
    EXPECT_EQ(notes[1][1].toInt(), 7);
    EXPECT_FLOAT_EQ(notes[0][2].toFloat(), 0.0f);
    // A lookup with find reports a missing key as an empty result, while the bracket form throws
    // for the same key in the misuse test.
    EXPECT_FALSE(song.find("bpm"));
    EXPECT_EQ(song.find("speed")->toDouble(), 2.5);
}

TEST(JsonDocument, IntegersTruncateTowardZeroWithinRange)
{
    // The elements sit on both sides of the 32-bit limits: 2147483647 and -2147483648 still
    // convert, while 2147483648 is one too many and must throw instead of wrapping. 2.9 and -2.9
    // tell truncation from flooring, which would turn -2.9 into -3.
    auto document = platform::JsonDocument::parse(R"([2.9,-2.9,2147483647,-2147483648,2147483648,1e300,5])");
    ASSERT_TRUE(document);
    auto root = document->root();
    EXPECT_EQ(root[0].toInt(), 2);
    EXPECT_EQ(root[1].toInt(), -2);
    EXPECT_EQ(root[2].toInt(), 2147483647);
    EXPECT_EQ(root[3].toInt(), -2147483648);
    EXPECT_THROW((void)root[4].toInt(), platform::FormatError);
    EXPECT_THROW((void)root[5].toInt(), platform::FormatError);
    EXPECT_FLOAT_EQ(root[6].toFloat(), 5.0f);
}

TEST(JsonDocument, LenientAccessReadsMissingPartsAsNeutral)
{
    auto document = platform::JsonDocument::parse(R"({"song":{"notes":[{"sectionNotes":[[1000]]}]}})");
    ASSERT_TRUE(document);
    auto root = document->root();
    // The section lacks mustHitSection and its single row holds one number instead of three, so
    // the reads below meet both a missing key and indexes past the end.
    auto section = root.get("song").get("notes").get(0);
    EXPECT_FALSE(section.get("mustHitSection").asBool());
    auto entry = section.get("sectionNotes").get(0);
    EXPECT_FLOAT_EQ(entry.get(0).asFloat(), 1000.0f);
    EXPECT_EQ(entry.get(1).asInt(), 0);
    EXPECT_FLOAT_EQ(entry.get(2).asFloat(), 0.0f);
    // A missing node can itself be asked for children, so a chain of get calls needs no check at
    // each step.
    EXPECT_EQ(root.get("missing").get("notes").size(), 0u);
    // An index applied to an object counts as absent here, whereas the bracket form throws
    // FormatError for the same mix-up.
    EXPECT_TRUE(root.get("song").get(3).isNull());
    // Absent nodes still record the steps taken to reach them.
    EXPECT_EQ(root.get("x").get("y").path(), "x.y");
    EXPECT_THROW((void)root.get("song").asInt(), platform::FormatError); // Present but of the wrong kind.
}

TEST(JsonDocument, NodesOutliveTheirDocument)
{
    // The document is a local of the lambda and is gone before the node is read, so the node has
    // to keep the parsed data alive by itself.
    auto node = [] {
        auto document = platform::JsonDocument::parse(R"({"a":[1,2,3]})");
        return document->root()["a"];
    }();
    EXPECT_EQ(node[2].toInt(), 3);
}

TEST(JsonDocument, MisuseReportsWithThePath)
{
    auto document = platform::JsonDocument::parse(chart);
    ASSERT_TRUE(document);
    auto root = document->root();
    try {
        (void)root["song"]["bpm"];
        // Reached only if the line above did not throw; without it a silent success would pass the
        // test, since the checks sit in the catch block.
        FAIL() << "a missing key must throw";
    } catch (platform::KeyNotFoundError const& error) {
        EXPECT_NE(std::string(error.what()).find("song.bpm"), std::string::npos) << error.what();
    }
    try {
        (void)root["song"]["notes"][0]["mustHitSection"].toInt();
        FAIL() << "a bool is no int";
    } catch (platform::FormatError const& error) {
        EXPECT_NE(std::string(error.what()).find("song.notes[0].mustHitSection"), std::string::npos)
            << error.what();
    }
    // The error type depends on the kind of misuse: an index past the end of a real array is out
    // of range, while indexing an object, or looking up a key in a number, is a format error.
    EXPECT_THROW((void)root["song"]["notes"][1], platform::ArgumentOutOfRangeError);
    EXPECT_THROW((void)root["song"][0], platform::FormatError);
    EXPECT_THROW((void)root["song"]["speed"]["x"], platform::FormatError);
    EXPECT_THROW((void)root["song"]["speed"].toString(), platform::FormatError);
    // Asking a number for its size is not misuse: it has no children, so the answer is zero and
    // nothing is thrown.
    EXPECT_EQ(root["song"]["speed"].size(), 0u);
}

TEST(JsonDocument, ParseFailuresSayWhere)
{
    // In turn: no input at all, an object left open, a key without a value, an array left open,
    // and a complete value followed by extra text. The last shows that parsing must use up the
    // whole input.
    for (char const* text : { "", "{", "{\"a\":}", "[1,2", "{} trailing" }) {
        SCOPED_TRACE(text);
        auto document = platform::JsonDocument::parse(text);
        ASSERT_FALSE(document);
        EXPECT_NE(document.error().message.find("not valid JSON"), std::string::npos);
    }
    // The root may be any JSON value, not just an object or array.
    auto scalar = platform::JsonDocument::parse("42");
    ASSERT_TRUE(scalar);
    EXPECT_EQ(scalar->root().toInt(), 42);
}
