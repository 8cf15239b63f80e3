/*
 * Builds the song list and chart texts once, in the constructor, and makes music, voices and
 * pictures anew on each call. m_songs and m_charts run in parallel with the song id as index, so
 * the methods that take an id check it before touching either. For a sound, the override folder is
 * tried first under the resource path the game uses, and the synthesiser runs only when that gives
 * nothing. The exported files go through the same lookup, so they hold what the pack would play.
 */
#include "content/pack/ContentPack.h"

#include "Game/Scripts/SongReader.h"
#include "content/pack/Catalogue.h"
#include "content/pack/ChartGenerator.h"
#include "content/pack/ChartScore.h"
#include "content/pack/MusicSynth.h"
#include "content/pack/SpritePainter.h"
#include "content/pack/VoiceSynth.h"
#include "content/pack/WavFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/JsonDocument.h"
#include "platform/data/JsonNode.h"

#include <system_error>

namespace content {

namespace {

// An override chart's text with the document read from it.
struct ChartFile {
    std::string text;
    platform::JsonDocument document;
};

platform::Result<ChartFile> readChartFile(std::filesystem::path const& path)
{
    // With an error code passed in, file_size reports a failure through it instead of throwing, so
    // the caller can fall back to the generated chart.
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(path, error);
    if (error)
        return platform::fail(error.message());
    // The size is checked before reading, so an oversized file is never loaded. A file of exactly
    // 16777216 bytes is still accepted.
    if (size > ContentPack::maxChartBytes)
        return platform::fail("larger than " + std::to_string(ContentPack::maxChartBytes) + " bytes");
    auto text = platform::Files::readAllText(path.string());
    if (!text)
        return text.error();
    // The same reader as the game's, with its depth limit: what it would refuse is refused here.
    auto document = platform::JsonDocument::parse(*text);
    if (!document)
        return platform::fail("not valid JSON (" + document.error().message + ")");
    return ChartFile { std::move(*text), std::move(*document) };
}

// A file that is JSON but not a chart plays as a round with no notes (or only some), which the
// player would take for a broken game: say which file it is.
void warnIfNotAChart(platform::JsonDocument const& document, std::filesystem::path const& path)
{
    // An empty mismatch means the game's reader found the layout it expects. Otherwise this only
    // logs: the override stays in use either way.
    std::string mismatch;
    auto const notes = SongReader::ParseSongData(document.root(), mismatch);
    if (!mismatch.empty())
        platform::Log::warning("Content: " + path.string() + " is not a chart as the game reads it ("
            + mismatch + "); its round plays the " + std::to_string(notes.size()) + " notes read from it");
}

// Whether an override file stands at path. Something else in its place (a folder, a FIFO) is
// refused with an error, never opened: a FIFO would hold the start until a writer came.
bool isOverride(std::filesystem::path const& path, std::string_view instead)
{
    std::error_code error;
    auto const status = std::filesystem::status(path, error);
    // A missing file is the ordinary case of a song without an override, so it is passed over
    // without a log line. status follows symbolic links, so a link to a regular file counts as
    // one.
    if (error || !std::filesystem::exists(status))
        return false;
    if (std::filesystem::is_regular_file(status))
        return true;
    platform::Log::error("Content: " + path.string() + " is not a regular file; the generated "
        + std::string(instead) + " is used instead");
    return false;
}

} // namespace

// Ids are catalogue indices, and each pass appends exactly one entry to both lists. Skipping or
// reordering an entry in one of them would pair songs with the wrong charts.
ContentPack::ContentPack(std::filesystem::path overrideFolder)
    : m_overrideFolder(std::move(overrideFolder))
{
    auto const entries = Catalogue::songs();
    m_songs.reserve(entries.size());
    m_charts.reserve(entries.size());
    for (int id = 0; id < int(entries.size()); ++id) {
        SongEntry const& entry = entries[std::size_t(id)];
        // Filled in the field order of SongInfo. The zeros for offset and seconds are replaced
        // below once the chart is read, while bpm stays the catalogue's even if an override chart
        // has another tempo.
        SongInfo song { id, std::string(entry.name), Catalogue::albumOf(id), entry.charId, 0, entry.bpm, 0,
            false };
        // Made first, so that whichever way the override step fails, a usable chart is already in
        // place.
        std::string chart = ChartGenerator::generate(id).toJson();

        if (!m_overrideFolder.empty()) {
            // The suffix is joined to the string because replacing the extension would cut a name
            // at its last dot: "A.B" has to become "Music/A.B.json".
            std::filesystem::path const path = m_overrideFolder / (musicPath(song.name) + ".json");
            if (isOverride(path, "chart")) {
                auto file = readChartFile(path);
                if (file) {
                    // Only the text is moved out. The document in the same struct is still needed
                    // by the check below.
                    chart = std::move(file->text);
                    song.chartOverridden = true;
                    platform::Log::info("Content: chart of \"" + song.name + "\" from " + path.string());
                    warnIfNotAChart(file->document, path);
                } else {
                    platform::Log::error("Content: " + path.string() + ": " + file.error().message
                        + "; the generated chart is used instead");
                }
            }
        }
        // Parsing cannot fail here: the text is generated, or was checked as JSON above.
        auto score = ChartScore::parse(chart);
        if (score) {
            // Both values come from the chart in use, so an override chart changes them. An
            // override WAV does not: seconds remains the length of the rendered music.
            song.offset = float(score->offset);
            song.seconds = MusicSynth::lengthSeconds(*score);
        }
        // Moved only now, because the log lines and the chart parsing above still read song and
        // chart.
        m_songs.push_back(std::move(song));
        m_charts.push_back(std::move(chart));
    }
}

void ContentPack::checkSongId(int songId) const
{
    if (songId < 0 || songId >= int(m_songs.size()))
        throw platform::ArgumentOutOfRangeError(
            "song id " + std::to_string(songId) + " is outside 0.." + std::to_string(m_songs.size() - 1));
}

std::string const& ContentPack::chartText(int songId) const
{
    // The returned reference points into the pack's own list, so it must not outlive the pack.
    checkSongId(songId);
    return m_charts[std::size_t(songId)];
}

// Returns true only when audio has been filled. Without an override folder, a regular file at the
// path or a readable WAV it returns false and leaves audio untouched, and the caller generates the
// sound instead.
bool ContentPack::overrideAudio(std::string const& resourcePath, PcmAudio& audio) const
{
    if (m_overrideFolder.empty())
        return false;
    std::filesystem::path const path = m_overrideFolder / (resourcePath + ".wav");
    if (!isOverride(path, "audio"))
        return false;
    auto read = WavFile::read(path);
    if (!read) {
        platform::Log::error("Content: " + read.error().message + "; the generated audio is used instead");
        return false;
    }
    audio = std::move(*read);
    return true;
}

PcmAudio ContentPack::music(int songId) const
{
    checkSongId(songId);
    PcmAudio audio;
    if (overrideAudio(musicPath(m_songs[std::size_t(songId)].name), audio))
        return audio;
    // The score is not kept from construction, so the stored text is parsed again on each call
    // that has no WAV override. If that fails, the song's generated chart takes its place, since
    // render needs a score to dereference.
    auto score = ChartScore::parse(m_charts[std::size_t(songId)]);
    if (!score)
        score = ChartScore::parse(ChartGenerator::generate(songId).toJson());
    return MusicSynth::render(*score, songId);
}

PcmAudio ContentPack::voice(Umbo::AudioList key) const
{
    int const value = static_cast<int>(key);
    // An enum value can be cast from any int, so the range is checked before the key is turned
    // into a path or split below.
    if (value < 0 || value >= Umbo::audioListCount)
        throw platform::ArgumentOutOfRangeError("voice key " + std::to_string(value) + " is not in the list");
    PcmAudio audio;
    if (overrideAudio(voicePath(key), audio))
        return audio;
    // Keys run in groups of four: key 13 becomes group 3, item 1.
    return VoiceSynth::voice(value / 4, value % 4);
}

PcmAudio ContentPack::countdownSound(int count) const
{
    if (count < 0 || count > 3)
        throw platform::ArgumentOutOfRangeError("countdown " + std::to_string(count) + " is outside 0..3");
    PcmAudio audio;
    if (overrideAudio(countdownSoundPath(count), audio))
        return audio;
    return VoiceSynth::countdown(count);
}

// Position in each list is the picture's index, so the order of the loops matters. With skin
// outside and lane inside, skin 2, lane 3 lands at 11, which is lane + 4 × skin.
SpriteSet ContentPack::sprites() const
{
    SpriteSet set;
    for (int skin = 0; skin < Catalogue::noteSkinCount; ++skin) {
        for (int lane = 0; lane < 4; ++lane) {
            set.noteArrows.push_back(SpritePainter::noteArrow(skin, lane));
            set.noteTails.push_back(SpritePainter::noteTail(skin, lane));
        }
    }
    for (int i = 0; i < Umbo::opponentCount; ++i) {
        set.opponentIcons.push_back(SpritePainter::icon(
            Umbo::opponentNames[std::size_t(i)], i, Umbo::opponentCount, SpritePainter::IconShape::Round));
    }
    auto const players = Catalogue::playerCharacterNames();
    for (int i = 0; i < int(players.size()); ++i) {
        set.playerIcons.push_back(SpritePainter::icon(
            players[std::size_t(i)], i, int(players.size()), SpritePainter::IconShape::Square));
    }
    for (int i = 0; i < 4; ++i) {
        set.countdown.push_back(SpritePainter::countdown(i));
        set.grades.push_back(SpritePainter::grade(i));
    }
    return set;
}

platform::Result<void> ContentPack::exportSong(int songId, std::filesystem::path const& folder) const
{
    checkSongId(songId);
    // The song name is part of a path that already holds "Music/", so the folder to create is the
    // parent of base, not folder itself.
    std::filesystem::path const base = folder / musicPath(m_songs[std::size_t(songId)].name);
    if (auto made = platform::Files::createDirectories(base.parent_path().string()); !made)
        return made;
    std::filesystem::path chartPath = base;
    // Appending with += keeps the whole name and adds no separator, unlike the / operator.
    chartPath += ".json";
    if (auto written = platform::Files::writeAllText(chartPath.string(), m_charts[std::size_t(songId)]);
        !written)
        return written;
    std::filesystem::path wavPath = base;
    wavPath += ".wav";
    // Goes through music(), so an override WAV is exported in place of the rendered tune. The
    // chart is on disk by now and stays there if this write fails.
    return WavFile::write(wavPath, music(songId));
}

} // namespace content
