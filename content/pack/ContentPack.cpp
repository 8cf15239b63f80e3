#include "content/pack/ContentPack.h"

#include "content/pack/Catalogue.h"
#include "content/pack/ChartGenerator.h"
#include "content/pack/ChartScore.h"
#include "content/pack/MusicSynth.h"
#include "content/pack/SpritePainter.h"
#include "content/pack/VoiceSynth.h"
#include "content/pack/WavFile.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

namespace content {

namespace {

platform::Result<std::string> readChartFile(std::filesystem::path const& path)
{
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(path, error);
    if (error)
        return platform::fail(error.message());
    if (size > ContentPack::maxChartBytes)
        return platform::fail("larger than " + std::to_string(ContentPack::maxChartBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf()))
        return platform::fail("cannot be read");
    std::string content = std::move(text).str();
    if (!nlohmann::json::accept(content))
        return platform::fail("not valid JSON");
    return content;
}

bool isRegularFile(std::filesystem::path const& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

ContentPack::ContentPack(std::filesystem::path overrideFolder)
    : m_overrideFolder(std::move(overrideFolder))
{
    auto const entries = Catalogue::songs();
    m_songs.reserve(entries.size());
    m_charts.reserve(entries.size());
    for (int id = 0; id < int(entries.size()); ++id) {
        SongEntry const& entry = entries[std::size_t(id)];
        SongInfo song { id, std::string(entry.name), Catalogue::albumOf(id), entry.charId, 0, entry.bpm, 0,
            false };
        std::string chart = ChartGenerator::generate(id).toJson();

        if (!m_overrideFolder.empty()) {
            std::filesystem::path const path = m_overrideFolder / (song.name + ".json");
            if (isRegularFile(path)) {
                auto text = readChartFile(path);
                if (text) {
                    chart = std::move(*text);
                    song.chartOverridden = true;
                    platform::Log::info("Content: chart of \"" + song.name + "\" from " + path.string());
                } else {
                    platform::Log::error("Content: " + path.string() + ": " + text.error().message
                        + "; the generated chart is used instead");
                }
            }
        }
        // Parsing cannot fail here: the text is generated, or was checked as JSON above.
        auto score = ChartScore::parse(chart);
        if (score) {
            song.offset = float(score->offset);
            song.seconds = MusicSynth::lengthSeconds(*score);
        }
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
    checkSongId(songId);
    return m_charts[std::size_t(songId)];
}

bool ContentPack::overrideAudio(std::string const& stem, PcmAudio& audio) const
{
    if (m_overrideFolder.empty())
        return false;
    std::filesystem::path const path = m_overrideFolder / (stem + ".wav");
    if (!isRegularFile(path))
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
    if (overrideAudio(m_songs[std::size_t(songId)].name, audio))
        return audio;
    auto score = ChartScore::parse(m_charts[std::size_t(songId)]);
    if (!score)
        score = ChartScore::parse(ChartGenerator::generate(songId).toJson());
    return MusicSynth::render(*score, songId);
}

PcmAudio ContentPack::voice(Umbo::AudioList key) const
{
    int const value = static_cast<int>(key);
    if (value < 0 || value >= Umbo::audioListCount)
        throw platform::ArgumentOutOfRangeError("voice key " + std::to_string(value) + " is not in the list");
    PcmAudio audio;
    if (overrideAudio(Umbo::audioListName(key), audio))
        return audio;
    return VoiceSynth::voice(value / 4, value % 4);
}

PcmAudio ContentPack::countdownSound(int count) const
{
    if (count < 0 || count > 3)
        throw platform::ArgumentOutOfRangeError("countdown " + std::to_string(count) + " is outside 0..3");
    PcmAudio audio;
    if (overrideAudio(countdownSoundName(count), audio))
        return audio;
    return VoiceSynth::countdown(count);
}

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
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return platform::fail(folder.string() + ": " + error.message());
    std::string const& name = m_songs[std::size_t(songId)].name;
    std::filesystem::path const chartPath = folder / (name + ".json");
    std::filesystem::path temporary = chartPath;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        std::string const& text = m_charts[std::size_t(songId)];
        if (!out || !out.write(text.data(), std::streamsize(text.size())) || !out.flush())
            return platform::fail(temporary.string() + ": cannot be written");
    }
    std::filesystem::rename(temporary, chartPath, error);
    if (error)
        return platform::fail(chartPath.string() + ": " + error.message());
    return WavFile::write(folder / (name + ".wav"), music(songId));
}

} // namespace content
