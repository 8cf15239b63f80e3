// ContentPack.h: the default content pack (songs, charts, music, voices, pictures) with drop-in overrides.
#pragma once

#include "Umbo/Audio/Scripts/AudioList.h"
#include "content/pack/PcmAudio.h"
#include "content/pack/Picture.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// One song record: the fields the game's song list is authored with, and what they came from.
struct SongInfo {
    int id { 0 };
    std::string name; // Title and audio resource name ("Music/" + name).
    int album { 0 }; // Album id, 0..16.
    int charId { 0 }; // Opponent index, 0..35.
    float offset { 0 }; // Chart milliseconds at audio position 0 (the chart's "song"."offset", else 0).
    int bpm { 0 }; // Tempo of the generated song.
    double seconds { 0 }; // Length of the generated music.
    bool chartOverridden { false }; // The chart came from the content folder.
};

struct SpriteSet {
    std::vector<Picture> noteArrows; // 60, index = lane + 4 × note skin.
    std::vector<Picture> noteTails; // 60, indexed like the arrows.
    std::vector<Picture> opponentIcons; // 36, index = opponent, named opponent + "_icon".
    std::vector<Picture> playerIcons; // 33, index = character skin, named character + "_icon".
    std::vector<Picture> countdown; // 4, index = count (0 is "go").
    std::vector<Picture> grades; // 4, index = judgement grade.
};

// Everything is generated from fixed seeds, the same on every machine. Files in the override folder
// come first, laid out like the resource paths: "Music/<song name>.json" replaces a song's chart,
// "Music/<song name>.wav" its music, "Audio/<voice key>.wav" a voice and "Sounds/Countdown_<n>.wav"
// a countdown sound. A damaged override is logged as an error and the generated content is used.
class ContentPack {
public:
    static constexpr std::uintmax_t maxChartBytes = 16ull * 1024 * 1024;

    // Charts are made (and override charts read) here; music is made on request.
    explicit ContentPack(std::filesystem::path overrideFolder = {});

    std::vector<SongInfo> const& songs() const { return m_songs; }
    // The chart JSON of a song; fails with ArgumentOutOfRangeError outside 0..56.
    std::string const& chartText(int songId) const;
    // Renders the song's music from its chart (tens of milliseconds), unless a WAV replaces it.
    PcmAudio music(int songId) const;
    PcmAudio voice(Umbo::AudioList key) const;
    // count 0..3; fails with ArgumentOutOfRangeError otherwise.
    PcmAudio countdownSound(int count) const;
    SpriteSet sprites() const;

    // Writes "Music/<name>.json" and "Music/<name>.wav" of a song under a folder, ready to edit and
    // drop back in.
    [[nodiscard]] platform::Result<void> exportSong(int songId, std::filesystem::path const& folder) const;

    // Resource paths the game loads these by.
    static std::string musicPath(std::string_view songName) { return "Music/" + std::string(songName); }
    static std::string voicePath(Umbo::AudioList key) { return "Audio/" + Umbo::audioListName(key); }
    static std::string countdownSoundPath(int count) { return "Sounds/Countdown_" + std::to_string(count); }

private:
    // The override folder's WAV for that resource path, if there is a good one.
    bool overrideAudio(std::string const& resourcePath, PcmAudio& audio) const;
    void checkSongId(int songId) const;

    std::filesystem::path m_overrideFolder;
    std::vector<SongInfo> m_songs;
    std::vector<std::string> m_charts;
};

} // namespace content
