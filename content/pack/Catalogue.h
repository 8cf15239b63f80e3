// Catalogue.h: the default pack's authored names and numbers: songs, albums, player characters.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// One song as authored: its name is also its audio resource ("Music/" + name).
struct SongEntry {
    std::string_view name; // Letters, digits and spaces only.
    int bpm; // Beats per minute, 90..200.
    int seconds; // Planned length of the music, 60..150.
    int charId; // Opponent index into Umbo::opponentNames, 0..35.
};

class Catalogue {
public:
    static constexpr int songCount = 57;
    static constexpr int albumCount = 17;
    static constexpr int playerCharacterCount = 33;
    static constexpr int noteSkinCount = 15;

    static std::span<SongEntry const> songs();
    // The game's catalogue holds the albums; these read it.
    static std::vector<std::string> const& albumNames();
    // The album whose run of ids holds the song; -1 outside 0..56.
    static int albumOf(int songId);
    static int albumFirstSong(int album);
    static int albumSongCount(int album);
    // Names of the player character skins, index = character skin id; icons are name + "_icon".
    static std::span<std::string_view const> playerCharacterNames();
};

} // namespace content
