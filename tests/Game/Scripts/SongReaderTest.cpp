/*
 * Runs small JSON charts through the document parser and SongReader::ParseSongData, then checks
 * the notes that come back. The two helpers serve the lane, order and side tests, while the table
 * of malformed charts parses its documents itself so that it can also read the mismatch text. The
 * cases fix three rules: a raw lane number decides both lane and side, notes come out sorted by
 * time, and a chart with wrong parts still yields the notes that can be read.
 */
#include "Game/Scripts/SongReader.h"

#include "platform/data/JsonDocument.h"

#include <gtest/gtest.h>

namespace {

// A failed parse is reported with EXPECT because ASSERT can't be used in a function that returns a
// value, so root() is still reached after a failure. Pass only valid JSON.
std::vector<Note> parse(std::string const& text)
{
    auto document = platform::JsonDocument::parse(text);
    EXPECT_TRUE(document.ok());
    return SongReader::ParseSongData(document->root());
}

// The entries are pasted in unquoted, so the caller supplies complete JSON arrays, separated by
// commas if there are several.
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
    // The lane is the truncated number modulo 4, but the side does not repeat every 8: only 0-3
    // and 8-11 keep the section's side. 4000000003 leaves 3 when divided by 8, yet it counts as 12
    // or above and so changes sides. It also exceeds a 32-bit signed int, so narrowing it too
    // early would break this case.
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

TEST(SongReader, InterleavedSectionsComeOutSortedAndEqualTimesKeepChartOrder)
{
    // Both sections hold a note at 100, on lanes 1 and 0, so an unstable sort could swap them.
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

TEST(SongReader, MissingKeysAndBadEntriesYieldWhatIsThereAndTheFirstMismatchIsNamed)
{
    struct Case {
        char const* name;
        char const* text;
        std::size_t count;
        char const* mismatch; // Empty: the document is a chart.
    };
    // A mismatch and a lost note are separate things: a mustHitSection of 1 is reported, yet its
    // note counts, while a negative lane drops its note without a report. Short entries such as
    // [5] are no mismatch either.
    Case const cases[] = {
        { "no song", R"({"other":1})", 0, "the document: no \"song\"" },
        { "a song that is not an object", R"({"song":[]})", 0, "song: expected an object" },
        { "no notes", R"({"song":{}})", 0, "song: no \"notes\"" },
        { "empty notes", R"({"song":{"notes":[]}})", 0, "" },
        { "notes not an array", R"({"song":{"notes":5}})", 0, "song.notes: expected an array" },
        { "a section that is not an object", R"({"song":{"notes":[7]}})", 0,
            "song.notes[0]: expected an object" },
        { "section without sectionNotes", R"({"song":{"notes":[{"mustHitSection":true}]}})", 0, "" },
        { "sectionNotes not an array", R"({"song":{"notes":[{"sectionNotes":{}}]}})", 0,
            "song.notes[0].sectionNotes: expected an array" },
        { "mustHitSection not a bool",
            R"({"song":{"notes":[{"mustHitSection":1,"sectionNotes":[[1,2,0]]}]}})", 1,
            "song.notes[0].mustHitSection: expected true or false" },
        { "negative lanes are skipped", R"({"song":{"notes":[{"sectionNotes":[[1,-1,0],[2,1,0]]}]}})", 1,
            "" },
        { "further and missing elements", R"({"song":{"notes":[{"sectionNotes":[[1,2,0,"x"],[5]]}]}})", 2,
            "" },
        { "a root that is not an object", R"([1,2,3])", 0, "the document: expected an object" },
        { "non-numeric elements read as 0",
            R"({"song":{"notes":[{"sectionNotes":[[1,2,0],["x",null,true]]}]}})", 2,
            "song.notes[0].sectionNotes[1][0]: expected a number" },
        { "an entry that is not an array reads as zeros", R"({"song":{"notes":[{},{"sectionNotes":[7]}]}})",
            1, "song.notes[1].sectionNotes[0]: expected an array of numbers" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = platform::JsonDocument::parse(c.text);
        ASSERT_TRUE(document.ok());
        // The old text must be overwritten even when the chart is fine, or the cases that expect
        // an empty mismatch would see this one.
        std::string mismatch = "left over";
        auto const notes = SongReader::ParseSongData(document->root(), mismatch);
        EXPECT_EQ(notes.size(), c.count);
        EXPECT_EQ(mismatch, c.mismatch);
        // The overload without a mismatch argument has to read the same number of notes.
        EXPECT_EQ(SongReader::ParseSongData(document->root()).size(), c.count);
    }
}

TEST(SongReader, MissingMustHitSectionReadsAsOpponent)
{
    // Lane 1 keeps its section's side, so the result shows the default for the absent key alone.
    auto notes = parse(R"({"song":{"notes":[{"sectionNotes":[[10,1,0]]}]}})");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_FALSE(notes[0].mustClick);
}
