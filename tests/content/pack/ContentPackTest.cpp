// The pack as the game's content sees it: the catalogue's records, the pictures and sounds, the
// drop-in overrides, and the same content on every machine.
#include "content/pack/ContentPack.h"
#include "content/pack/Catalogue.h"
#include "content/pack/WavFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Folds each byte into a 64-bit value by xor and then a multiply that wraps modulo 2^64, so the
// order of the bytes counts as well as their values. Passing one call's result as the next call's
// hash gives the same value as hashing both inputs joined together, which the pinned chart test
// relies on.
template <class Bytes>
std::uint64_t fingerprint(Bytes const& bytes, std::uint64_t hash = 1469598103934665603ull)
{
    // Reading as unsigned char keeps each byte in 0 to 255 even where plain char is signed; a
    // negative value would be sign-extended and change the upper bits of the hash.
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// A fresh folder for override files, removed afterwards.
class OverrideFolder {
public:
    // The process id keeps test processes that run at the same time apart, and the counter does
    // the same for several folders within one process. Both subfolders are made here because
    // opening an ofstream does not create missing directories.
    OverrideFolder()
        : m_path(std::filesystem::temp_directory_path()
            / ("content_pack_" + std::to_string(::getpid()) + "_" + std::to_string(s_next++)))
    {
        std::filesystem::create_directories(m_path / "Music");
        std::filesystem::create_directories(m_path / "Audio");
    }
    // Tests declare the folder before the pack that reads it, so the pack is destroyed first and
    // its files exist for as long as it does.
    ~OverrideFolder() { std::filesystem::remove_all(m_path); }

    std::filesystem::path const& path() const { return m_path; }
    // Binary mode keeps the bytes exactly as given. The stream is a temporary, so it is flushed
    // and closed when the statement ends, and a pack built on the next line sees the whole file.
    void write(std::string const& name, std::string const& text) const
    {
        std::ofstream(m_path / name, std::ios::binary) << text;
    }

private:
    static inline int s_next = 0;
    std::filesystem::path m_path;
};

// Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. One pixel with
// alpha above 200 of 255 is enough; an empty picture gives false.
bool hasOpaquePixels(content::Picture const& picture)
{
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
        if (picture.rgba[i] > 200)
            return true;
    }
    return false;
}

} // namespace

TEST(ContentPack, SongRecordsFollowTheCatalogue)
{
    content::ContentPack const pack;
    auto const& songs = pack.songs();
    ASSERT_EQ(songs.size(), 57u);
    std::set<std::string> names;
    std::set<int> opponents;
    for (auto const& song : songs) {
        SCOPED_TRACE(song.name);
        // The id must equal the position in the list, because other tests use the same number for
        // songs()[56] and chartText(56). The subtraction needs the loop to bind by reference: the
        // address of a copy would not lie inside the vector.
        EXPECT_EQ(song.id, int(&song - songs.data()));
        EXPECT_TRUE(std::all_of(song.name.begin(), song.name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
        }));
        EXPECT_TRUE(names.insert(song.name).second) << "names are unique";
        EXPECT_GE(song.charId, 0);
        EXPECT_LT(song.charId, 36);
        opponents.insert(song.charId);
        // This range holds for generated songs. A chart from the content folder may lie outside
        // it, such as the offset of 25 in the override test below.
        EXPECT_LE(song.offset, 0.0f);
        EXPECT_GE(song.offset, -300.0f);
        EXPECT_FALSE(song.chartOverridden);
    }
    // With each id already checked to be from 0 to 35, 36 distinct values mean that none is left
    // out.
    EXPECT_EQ(opponents.size(), 36u) << "every opponent sings somewhere";

    // Albums are runs of consecutive ids, in the catalogue's table.
    struct Run {
        int album, first, count;
    };
    // Each run starts where the one before it ends: album 1 starts at 3 with 5 songs, so album 2
    // starts at 8. The last run, 56 + 1, ends at 57, so the table covers each song exactly once.
    Run const runs[] = { { 0, 0, 3 }, { 1, 3, 5 }, { 2, 8, 4 }, { 3, 12, 5 }, { 4, 17, 3 }, { 5, 20, 3 },
        { 6, 23, 3 }, { 7, 26, 4 }, { 8, 30, 3 }, { 9, 33, 1 }, { 10, 34, 5 }, { 11, 39, 4 }, { 12, 43, 4 },
        { 13, 47, 4 }, { 14, 51, 4 }, { 15, 55, 1 }, { 16, 56, 1 } };
    for (auto const& run : runs) {
        SCOPED_TRACE(run.album);
        EXPECT_EQ(content::Catalogue::albumFirstSong(run.album), run.first);
        EXPECT_EQ(content::Catalogue::albumSongCount(run.album), run.count);
        for (int id = run.first; id < run.first + run.count; ++id)
            EXPECT_EQ(songs[std::size_t(id)].album, run.album);
    }
    EXPECT_EQ(content::Catalogue::albumNames().size(), 17u);
    // 57 is one past the last id. The catalogue answers an unknown id with -1, while the pack
    // throws for ids beyond either end.
    EXPECT_EQ(content::Catalogue::albumOf(57), -1);
    EXPECT_THROW((void)pack.chartText(57), platform::ArgumentOutOfRangeError);
    EXPECT_THROW((void)pack.music(-1), platform::ArgumentOutOfRangeError);
}

// Pinned: a change here means the default charts differ on this machine. Update the value only
// together with a deliberate change of the chart generator or the catalogue.
TEST(ContentPack, GeneratesTheSameChartsEverywhere)
{
    // Two separate packs show that a chart does not depend on the instance that made it; the
    // pinned value then compares this build with others.
    content::ContentPack const first;
    content::ContentPack const second;
    // The charts are chained in id order from the same start value as the default of fingerprint,
    // so swapping two songs' charts would also change the result.
    std::uint64_t hash = 1469598103934665603ull;
    for (int id = 0; id < 57; ++id) {
        ASSERT_EQ(first.chartText(id), second.chartText(id));
        hash = fingerprint(first.chartText(id), hash);
    }
    EXPECT_EQ(hash, 0x8306c48fafaee169u) << std::hex << hash;
}

TEST(ContentPack, PicturesCoverSkinsCharactersCountdownAndGrades)
{
    // The pack is a temporary that is gone after this statement, so the set must stay usable
    // without it.
    content::SpriteSet const set = content::ContentPack().sprites();
    // 60 is 15 skins times 4 lanes. The sizes are asserted rather than expected because the code
    // below indexes into these lists.
    ASSERT_EQ(set.noteArrows.size(), 60u);
    ASSERT_EQ(set.noteTails.size(), 60u);
    ASSERT_EQ(set.opponentIcons.size(), 36u);
    ASSERT_EQ(set.playerIcons.size(), 33u);
    ASSERT_EQ(set.countdown.size(), 4u);
    ASSERT_EQ(set.grades.size(), 4u);

    // One set serves all six lists, so a name must be unique across them and not just within its
    // own list.
    std::set<std::string> names;
    auto check = [&names](std::vector<content::Picture> const& pictures) {
        for (auto const& picture : pictures) {
            SCOPED_TRACE(picture.name);
            EXPECT_GT(picture.width, 0);
            EXPECT_GT(picture.height, 0);
            EXPECT_EQ(picture.rgba.size(), std::size_t(picture.width * picture.height * 4));
            EXPECT_TRUE(hasOpaquePixels(picture));
            EXPECT_TRUE(names.insert(picture.name).second) << "sprite names are unique";
        }
    };
    for (auto const* list : { &set.noteArrows, &set.noteTails, &set.opponentIcons, &set.playerIcons,
             &set.countdown, &set.grades })
        check(*list);

    // The order matters as well as the names: icon i must belong to the character at index i.
    for (std::size_t i = 0; i < 36; ++i)
        EXPECT_EQ(set.opponentIcons[i].name, std::string(Umbo::opponentNames[i]) + "_icon");
    for (std::size_t i = 0; i < 33; ++i)
        EXPECT_EQ(
            set.playerIcons[i].name, std::string(content::Catalogue::playerCharacterNames()[i]) + "_icon");
    // Index = lane + 4 × skin; the four lanes of a skin point four ways.
    EXPECT_EQ(set.noteArrows[4 * 14 + 3].name, "NoteArrow_14_Right");
    // Compares pixel bytes through their fingerprints. Two different pictures with equal
    // fingerprints would make the test fail, so a collision cannot hide a repeated arrow.
    for (int skin = 0; skin < 15; ++skin) {
        std::set<std::uint64_t> shapes;
        for (int lane = 0; lane < 4; ++lane)
            shapes.insert(fingerprint(set.noteArrows[std::size_t(lane + 4 * skin)].rgba));
        EXPECT_EQ(shapes.size(), 4u) << skin;
    }
}

TEST(ContentPack, VoicesDifferByOpponentAndLane)
{
    content::ContentPack const pack;
    // Holds whole sample vectors, so two clips count as one only if they agree in length and in
    // every sample.
    std::set<std::vector<float>> clips;
    for (int key = 0; key < Umbo::audioListCount; ++key) {
        content::PcmAudio const clip = pack.voice(Umbo::AudioList(key));
        ASSERT_GT(clip.seconds(), 0.2);
        ASSERT_LT(clip.seconds(), 1.0);
        clips.insert(clip.samples);
    }
    // 36 opponents times 4 lanes; a single repeated clip would leave the set smaller.
    EXPECT_EQ(clips.size(), 144u);
    for (int count = 0; count < 4; ++count)
        EXPECT_GT(pack.countdownSound(count).seconds(), 0.1);
    EXPECT_NE(pack.countdownSound(0).samples, pack.countdownSound(1).samples);
    EXPECT_THROW((void)pack.countdownSound(4), platform::ArgumentOutOfRangeError);
    // The path has no extension, while the override file for a voice adds one, as in
    // Audio/LarkDown.wav.
    EXPECT_EQ(content::ContentPack::voicePath(Umbo::AudioList::BrambleUp), "Audio/BrambleUp");
}

TEST(ContentPack, FilesInTheContentFolderReplaceGeneratedContent)
{
    OverrideFolder folder;
    // Generated offsets are never above 0, so reading back 25 shows that the record took its
    // offset from this file.
    std::string const chart
        = R"({"song":{"offset":25,"notes":[{"mustHitSection":true,"sectionNotes":[[3000,1,0]]}]}})";
    folder.write("Music/Encore.json", chart);
    content::PcmAudio tone;
    tone.sampleRate = 44100;
    tone.channels = 2;
    // 44100 frames of 2 channels make one second of sound; samples counts both channels together.
    tone.samples.assign(44100 * 2, 0.25f);
    ASSERT_TRUE(content::WavFile::write(folder.path() / "Music/Encore.wav", tone).ok());
    ASSERT_TRUE(content::WavFile::write(folder.path() / "Audio/LarkDown.wav", tone).ok());

    // The capture starts before the pack is built so that messages from the constructor are
    // counted too.
    platform::LogCapture log;
    content::ContentPack const pack(folder.path());
    auto const& encore = pack.songs()[56];
    EXPECT_TRUE(encore.chartOverridden);
    EXPECT_EQ(pack.chartText(56), chart);
    EXPECT_FLOAT_EQ(encore.offset, 25.0f);
    content::PcmAudio const music = pack.music(56);
    EXPECT_EQ(music.sampleRate, 44100);
    EXPECT_EQ(music.channels, 2);
    EXPECT_NEAR(music.samples[100], 0.25f, 1e-4);
    EXPECT_EQ(pack.voice(Umbo::AudioList::LarkDown).sampleRate, 44100);
    // Replacement works clip by clip: LarkUp has no file, so it stays generated although LarkDown
    // of the same opponent is replaced.
    EXPECT_NE(pack.voice(Umbo::AudioList::LarkUp).sampleRate, 44100);
    // Songs without files keep their generated content.
    EXPECT_FALSE(pack.songs()[55].chartOverridden);
    EXPECT_EQ(pack.chartText(55), content::ContentPack().chartText(55));
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
}

TEST(ContentPack, DamagedOverridesAreLoggedAndSkipped)
{
    OverrideFolder folder;
    folder.write("Music/Encore.json", "{\"song\": {\"notes\": [");
    folder.write("Music/Encore.wav", "RIFF\x10\0\0\0WAVEjunk");
    folder.write("Music/Welcome Home.json", "");
    // Deeper than the game's own reader takes: refused here, not half-read later.
    folder.write("Music/Horizon.json", std::string(1000, '[') + std::string(1000, ']'));

    platform::LogCapture log;
    content::ContentPack const pack(folder.path());
    content::ContentPack const plain;
    // Horizon's brackets are balanced, so its depth is the reason for refusal. Its error is
    // expected before any chart is asked for, which means that chart files are checked while the
    // pack is built.
    auto const horizon = std::find_if(
        pack.songs().begin(), pack.songs().end(), [](auto const& song) { return song.name == "Horizon"; });
    ASSERT_NE(horizon, pack.songs().end());
    EXPECT_FALSE(horizon->chartOverridden);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Horizon.json"));
    EXPECT_EQ(pack.chartText(56), plain.chartText(56));
    EXPECT_EQ(pack.chartText(55), plain.chartText(55));
    EXPECT_FALSE(pack.songs()[56].chartOverridden);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Encore.json"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Welcome Home.json"));

    // The error for the sound file is looked for only after music() has been called, so the test
    // does not require the constructor to read it.
    content::PcmAudio const music = pack.music(56);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Encore.wav"));
    EXPECT_NEAR(music.seconds(), plain.songs()[56].seconds, 0.001) << "the generated music plays instead";
}

TEST(ContentPack, OverridesThatAreNoRegularFilesAreRefused)
{
    // A FIFO would hold the start until a writer came; a folder is no file either.
    OverrideFolder folder;
    ASSERT_EQ(::mkfifo((folder.path() / "Music/Encore.json").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder.path() / "Music/Encore.wav").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.path() / "Music/Welcome Home.json");

    platform::LogCapture log;
    content::ContentPack const pack(folder.path());
    content::ContentPack const plain;
    EXPECT_EQ(pack.chartText(56), plain.chartText(56));
    EXPECT_EQ(pack.chartText(55), plain.chartText(55));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Encore.json is not a regular file"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Welcome Home.json is not a regular file"));
    EXPECT_NEAR(pack.music(56).seconds(), plain.songs()[56].seconds, 0.001);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Encore.wav is not a regular file"));
}

TEST(ContentPack, JsonThatIsNoChartIsWarnedAboutByFileAndPlaysAsItReads)
{
    struct Case {
        char const* file;
        char const* text;
        char const* warning; // Empty: a chart, nothing to say.
    };
    // In the second case the string "1" is element 1 of entry 1 in section 0, which gives the path
    // song.notes[0].sectionNotes[1][1]. That entry still counts, so the warning speaks of 2 notes;
    // an array as the document yields 0.
    Case const cases[] = {
        { "Music/Encore.json", "[1,2,3]",
            "Encore.json is not a chart as the game reads it (the document: "
            "expected an object); its round plays the 0 notes" },
        { "Music/Welcome Home.json", R"({"song":{"notes":[{"sectionNotes":[[900,1,0],[1000,"1",0]]}]}})",
            "Welcome Home.json is not a chart as the game reads it (song.notes[0].sectionNotes[1][1]: "
            "expected a number); its round plays the 2 notes" },
        { "Music/Horizon.json", R"({"song":{"notes":[{"mustHitSection":true,"sectionNotes":[[900,1,0]]}]}})",
            "" },
    };
    OverrideFolder folder;
    for (auto const& c : cases)
        folder.write(c.file, c.text);
    platform::LogCapture log;
    content::ContentPack const pack(folder.path());
    for (auto const& c : cases) {
        SCOPED_TRACE(c.file);
        // The file's stem is the song's name, so "Music/Welcome Home.json" leads to the song
        // "Welcome Home".
        auto const name = std::filesystem::path(c.file).stem().string();
        auto const song = std::find_if(
            pack.songs().begin(), pack.songs().end(), [&](auto const& info) { return info.name == name; });
        ASSERT_NE(song, pack.songs().end());
        // The round stays as the file says; only the warning is new.
        EXPECT_TRUE(song->chartOverridden);
        EXPECT_EQ(pack.chartText(song->id), c.text);
        if (*c.warning)
            EXPECT_TRUE(log.contains(platform::LogLevel::Warning, c.warning));
        else
            EXPECT_FALSE(log.contains(platform::LogLevel::Warning, name));
    }
    // These files parse as JSON, so they are kept with a warning at most; errors are for files
    // that are refused.
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
}

TEST(ContentPack, ExportedSongsDropBackIn)
{
    OverrideFolder folder;
    content::ContentPack const plain;
    ASSERT_TRUE(plain.exportSong(55, folder.path()).ok());
    content::ContentPack const pack(folder.path());
    // Without this check the comparisons below would also pass if the exported files were ignored
    // and the content generated again.
    EXPECT_TRUE(pack.songs()[55].chartOverridden);
    EXPECT_EQ(pack.chartText(55), plain.chartText(55));
    EXPECT_FLOAT_EQ(pack.songs()[55].offset, plain.songs()[55].offset);
    content::PcmAudio const music = pack.music(55);
    // Only the number of samples is compared, so the test makes no claim that their values survive
    // the trip through the file unchanged.
    EXPECT_EQ(music.samples.size(), plain.music(55).samples.size());
}
