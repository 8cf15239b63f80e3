/*
 * Feeds small JSON charts to SongReader and checks the notes that come back: their lane, side,
 * length and order, and how many survive incomplete or odd input. The tests share no state; each
 * passes its text through parse, which hands the document's root to the reader. chart builds the
 * wrapper for cases where only one section's flag and one entry matter, while the others spell out
 * the whole document.
 */
#include "Game/Scripts/SongReader.h"

#include "platform/data/JsonDocument.h"

#include <gtest/gtest.h>

namespace {

// The text must be valid JSON, because the root is read even after the check has failed. Odd
// shapes are welcome, broken syntax is not.
std::vector<Note> parse(std::string const& text)
{
    auto document = platform::JsonDocument::parse(text);
    EXPECT_TRUE(document.ok());
    return SongReader::ParseSongData(document->root());
}

std::string chart(bool mustHit, std::string const& entries)
{
    return std::string(R"({"song":{"notes":[{"mustHitSection":)") + (mustHit ? "true" : "false")
        + R"(,"sectionNotes":[)" + entries + "]}]}}";
}

} // namespace

TEST(SongReader, RawLaneChoosesLaneAndSide)
{
    struct Case {
        char const* name;
        bool mustHit;
        char const* entry;
        int direct;
        float length;
        bool mustClick;
    };
    // The lane is the remainder by 4 and the side depends on the group of four. Raw lane 5 gives 5
    // - 4 = 1 on the other side, 9 gives 9 - 8 = 1 on the section's own side, and 13 gives 1 on
    // the other side again. The value 4000000003 leaves 3 and is too big for a signed 32-bit
    // integer, so it must not be narrowed before folding.
    Case const cases[] = {
        { "0-3 keep the section's side", true, "[1000, 2, 0]", 2, 0, true },
        { "4-7 belong to the other side", true, "[1000, 5, 0]", 1, 0, false },
        { "4-7 in an opponent section are the player's", false, "[1000, 5, 0]", 1, 0, true },
        { "8-11 keep the section's side", true, "[1000, 9, 250]", 1, 250, true },
        { "12 and above belong to the other side", true, "[1000, 13, 0]", 1, 0, false },
        { "a fractional lane is truncated", true, "[1000, 6.9, 0]", 2, 0, false },
        { "very large lanes fold into 0-3", true, "[1000, 4000000003, 0]", 3, 0, false },
        { "missing elements read as 0", false, "[]", 0, 0, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto notes = parse(chart(c.mustHit, c.entry));
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].direct, c.direct);
        EXPECT_FLOAT_EQ(notes[0].length, c.length);
        EXPECT_EQ(notes[0].mustClick, c.mustClick);
    }
}

// Two notes share time 100, one from each section. The lane checks at the end tell them apart and
// hold only if sorting keeps equal times in chart order.
TEST(SongReader, InterleavedSectionsComeOutSortedAndEqualTimesKeepChartOrder)
{
    auto notes = parse(R"({"song":{"notes":[
        {"mustHitSection":true,"sectionNotes":[[300,0,0],[100,1,0],[200,2,0]]},
        {"mustHitSection":false,"sectionNotes":[[150,3,0],[100,0,0]]}]}})");
    ASSERT_EQ(notes.size(), 5u);
    float expected[] = { 100, 100, 150, 200, 300 };
    for (std::size_t i = 0; i < notes.size(); ++i)
        EXPECT_FLOAT_EQ(notes[i].time, expected[i]);
    EXPECT_EQ(notes[0].direct, 1); // The player's note at 100 came first in the chart.
    EXPECT_EQ(notes[1].direct, 0);
}

TEST(SongReader, MissingKeysAndBadEntriesYieldWhatIsThere)
{
    struct Case {
        char const* name;
        char const* text;
        std::size_t count;
    };
    // A missing or wrongly typed container gives no notes, whereas a malformed entry inside
    // sectionNotes still gives one, read as zeros. A negative lane is the exception: that entry is
    // dropped and its neighbour kept, hence a count of 1 out of 2.
    Case const cases[] = {
        { "no song", R"({"other":1})", 0 },
        { "no notes", R"({"song":{}})", 0 },
        { "empty notes", R"({"song":{"notes":[]}})", 0 },
        { "notes not an array", R"({"song":{"notes":5}})", 0 },
        { "section without sectionNotes", R"({"song":{"notes":[{"mustHitSection":true}]}})", 0 },
        { "negative lanes are skipped", R"({"song":{"notes":[{"sectionNotes":[[1,-1,0],[2,1,0]]}]}})", 1 },
        { "a root that is not an object", R"([1,2,3])", 0 },
        { "non-numeric elements read as 0", R"({"song":{"notes":[{"sectionNotes":[["x",null,true]]}]}})", 1 },
        { "an entry that is not an array reads as zeros", R"({"song":{"notes":[{"sectionNotes":[7]}]}})", 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse(c.text).size(), c.count);
    }
}

TEST(SongReader, MissingMustHitSectionReadsAsOpponent)
{
    // Lane 1 stays on the section's side, so mustClick shows directly what the absent flag was
    // taken to be.
    auto notes = parse(R"({"song":{"notes":[{"sectionNotes":[[10,1,0]]}]}})");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_FALSE(notes[0].mustClick);
}
