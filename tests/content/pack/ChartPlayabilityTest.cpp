// Reads every default chart back as plain JSON and plays it the way the game does: a spawner that
// releases at most one note per frame, lane queues, holds, and a bot that presses each player note
// when it reaches the hit line.
#include "content/pack/Catalogue.h"
#include "content/pack/ContentPack.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

struct Note {
    float time;
    int lane;
    float sustain;
    bool player;
};

// The game's reading of a chart: side and lane from the raw lane, then by time.
std::vector<Note> readNotes(nlohmann::json const& chart)
{
    std::vector<Note> notes;
    for (auto const& section : chart["song"]["notes"]) {
        bool const mustHit = section["mustHitSection"].get<bool>();
        for (auto const& entry : section["sectionNotes"]) {
            int const raw = entry[1].get<int>();
            bool const other = (raw >= 4 && raw <= 7) || raw >= 12;
            notes.push_back({ entry[0].get<float>(), raw % 4, entry[2].get<float>(), mustHit != other });
        }
    }
    std::stable_sort(
        notes.begin(), notes.end(), [](Note const& a, Note const& b) { return a.time < b.time; });
    return notes;
}

// Reference heights: the 16:9 canvas and a tall 1080 × 2400 phone.
constexpr std::array<float, 2> heights { 2208.0f, 2760.0f };
constexpr std::array<int, 2> frameRates { 30, 60 };

float scrollSpeed(float height)
{
    return 3.0f * height / 5000.0f;
} // Units per millisecond.

// The tail rule: a long note keeps a tail only past 200 units of sustain, and its tail ends at H.
struct Tail {
    float length;
    float duration;
};

Tail tailOf(float sustain, float height)
{
    float const k = scrollSpeed(height);
    float const t0 = sustain * k;
    float t = t0 > 200.0f / 2208.0f * height ? t0 - 100.0f / 2208.0f * height : 0.0f;
    t = std::min(t, height);
    return { t, t / k };
}

// One pack for every test of the suite: the charts are the same each time.
class Charts : public ::testing::Test {
protected:
    static content::ContentPack const& pack()
    {
        static content::ContentPack const shared;
        return shared;
    }
};

TEST_F(Charts, AreWellFormedWithBothSidesTapsAndHolds)
{
    for (auto const& song : pack().songs()) {
        SCOPED_TRACE(song.name);
        nlohmann::json const chart = nlohmann::json::parse(pack().chartText(song.id));
        ASSERT_TRUE(chart["song"]["notes"].is_array());
        int sideChanges = 0;
        bool previousSide = false;
        for (auto const& section : chart["song"]["notes"]) {
            ASSERT_TRUE(section["mustHitSection"].is_boolean());
            bool const side = section["mustHitSection"].get<bool>();
            sideChanges += side != previousSide ? 1 : 0;
            previousSide = side;
            float previousTime = -1;
            for (auto const& entry : section["sectionNotes"]) {
                ASSERT_TRUE(entry.is_array() && entry.size() == 3);
                ASSERT_TRUE(entry[0].is_number() && entry[1].is_number_integer() && entry[2].is_number());
                EXPECT_GE(entry[1].get<int>(), 0);
                EXPECT_LE(entry[1].get<int>(), 7);
                EXPECT_GE(entry[0].get<float>(), previousTime) << "entries of a section are in time order";
                previousTime = entry[0].get<float>();
            }
        }
        EXPECT_GE(sideChanges, 6) << "the sides take turns";

        auto const notes = readNotes(chart);
        int playerTaps = 0, playerHolds = 0, opponentNotes = 0;
        for (auto const& note : notes) {
            if (!note.player)
                ++opponentNotes;
            else if (note.sustain > 0)
                ++playerHolds;
            else
                ++playerTaps;
        }
        EXPECT_GE(playerTaps, 40);
        EXPECT_GE(playerHolds, 3);
        EXPECT_GE(opponentNotes, 40);
        EXPECT_GE(song.bpm, 90);
        EXPECT_LE(song.bpm, 200);
        EXPECT_GE(song.seconds, 60.0);
        EXPECT_LE(song.seconds, 150.0);
    }
}

TEST_F(Charts, FitTheMusicAndTheLeadTime)
{
    for (auto const& song : pack().songs()) {
        SCOPED_TRACE(song.name);
        auto const notes = readNotes(nlohmann::json::parse(pack().chartText(song.id)));
        ASSERT_FALSE(notes.empty());
        // Presses count once the music plays; the first note reaches the line well after that.
        EXPECT_GE(notes.front().time - song.offset, 2000.0f);
        for (auto const& note : notes) {
            // Every note is over half a second before the music ends (the home screen's song end).
            EXPECT_LE(note.time + note.sustain - song.offset, song.seconds * 1000.0 - 500.0);
        }
    }
    auto const& special = pack().songs()[25];
    EXPECT_GT(special.offset + special.seconds * 1000.0, 104500.0 + 5000.0)
        << "song 25 plays past the special pose at 104.5 s of chart time";
}

TEST_F(Charts, KeepHoldsLongNotesAndLanesClear)
{
    for (auto const& song : pack().songs()) {
        SCOPED_TRACE(song.name);
        auto const notes = readNotes(nlohmann::json::parse(pack().chartText(song.id)));
        for (float height : heights) {
            // One judging window of scrolling (150 units) between a note's end and the next on its lane.
            float const window = 150.0f / scrollSpeed(height);
            std::array<std::array<float, 4>, 2> laneFreeAt {};
            for (auto& side : laneFreeAt)
                side.fill(-1e9f);
            for (auto const& note : notes) {
                if (note.sustain > 0) {
                    Tail const tail = tailOf(note.sustain, height);
                    EXPECT_GT(tail.length, 0.0f) << "a sustain at " << note.time << " would turn into a tap";
                    EXPECT_LT(tail.length, height) << "a sustain at " << note.time << " would lose its end";
                }
                auto& freeAt = laneFreeAt[note.player][std::size_t(note.lane)];
                EXPECT_GE(note.time, freeAt) << "note at " << note.time << " crowds its lane";
                freeAt = note.time + note.sustain + window;
            }
        }
    }
}

// The spawner's clock, in the game's single precision, releases at most one note per frame: a note
// released a frame later than it fell due would reach the line late against the music.
TEST_F(Charts, PlayPerfectlyAtThirtyAndSixtyFrames)
{
    for (auto const& song : pack().songs()) {
        SCOPED_TRACE(song.name);
        auto const notes = readNotes(nlohmann::json::parse(pack().chartText(song.id)));
        for (int fps : frameRates) {
            SCOPED_TRACE(fps);
            float const delta = 1.0f / float(fps);
            float clock = song.offset;
            std::size_t next = 0;
            int frame = 0;
            int late = 0;
            std::vector<int> releaseFrames;
            while (next < notes.size() && frame < 1000000) {
                ++frame;
                clock += delta * 1000.0f;
                if (clock >= notes[next].time) {
                    if (clock - notes[next].time >= delta * 1000.0f)
                        ++late;
                    releaseFrames.push_back(frame);
                    ++next;
                }
            }
            ASSERT_EQ(next, notes.size());
            EXPECT_EQ(late, 0) << "notes had to wait for a free frame";
            for (float height : heights) {
                // The bot presses in the frame nearest to the note's arrival at the line.
                double const k = scrollSpeed(height);
                double const lead = (height - 200.0) / k;
                double worst = 0;
                for (std::size_t i = 0; i < notes.size(); ++i) {
                    if (!notes[i].player)
                        continue;
                    double const arrival = releaseFrames[i] * 1000.0 / fps + lead;
                    double const press = std::round(arrival * fps / 1000.0) * 1000.0 / fps;
                    worst = std::max(worst, k * std::fabs(press - arrival));
                }
                EXPECT_LE(worst, 50.0) << "a perfect press would not be graded 0";
            }
        }
    }
}

// A round played by a bot: each press takes the head of its lane's queue, a tap leaves it, a hold
// keeps it until its end has passed the hold-end zone; health starts at 2 and must never fall.
TEST_F(Charts, BotWinsEveryRound)
{
    for (auto const& song : pack().songs()) {
        SCOPED_TRACE(song.name);
        auto const notes = readNotes(nlohmann::json::parse(pack().chartText(song.id)));
        float const height = 2208.0f;
        float const k = scrollSpeed(height);
        // The hold-end zone may sit up to a judging window below the line.
        float const holdEndSlack = 150.0f / k;
        std::array<float, 4> headLeavesAt { -1e9f, -1e9f, -1e9f, -1e9f };
        float health = 2.0f;
        for (auto const& note : notes) {
            if (!note.player)
                continue;
            auto& busyUntil = headLeavesAt[std::size_t(note.lane)];
            if (note.time < busyUntil) {
                health -= 0.05f; // The press found the previous note still held at the head.
                continue;
            }
            health += 0.2f;
            busyUntil = note.sustain > 0 ? note.time + tailOf(note.sustain, height).duration + holdEndSlack
                                         : note.time;
        }
        EXPECT_GT(health, 2.0f);
        EXPECT_NEAR(health,
            2.0f
                + 0.2f
                    * float(
                        std::count_if(notes.begin(), notes.end(), [](Note const& n) { return n.player; })),
            0.01f * float(notes.size()));
    }
}

} // namespace
