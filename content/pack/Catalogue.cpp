/*
 * Holds the song and player name tables and answers questions about albums. A song's id is its
 * position in the song table, and the album queries read their id lists from GameParameter, so the
 * two must agree on the order of songs. The functions keep no state of their own.
 */
#include "content/pack/Catalogue.h"

#include "Game/Scripts/GameParameter.h"

namespace content {

namespace {

// clang-format off
constexpr std::array<SongEntry, Catalogue::songCount> songTable { {
    { "Wake Up Call",       100,  72,  0 },
    { "Coffee Steam",       110,  80,  1 },
    { "Alarm Clock Waltz",   96,  68,  2 },
    { "Harbour Lights",     120,  90,  3 },
    { "Gull Chorus",        128,  84,  4 },
    { "Rope and Anchor",    105,  95,  5 },
    { "Saltwater Shuffle",  132,  88,  6 },
    { "Lighthouse Keeper",  140, 100,  7 },
    { "Apple Blossom",      115,  76,  8 },
    { "Crystal Pear",       124,  92,  9 },
    { "Orchard Gate",       136,  86, 10 },
    { "Windfall",           145, 104, 11 },
    { "Lantern Alley",      150,  96, 12 },
    { "Noodle Stand",       126,  82, 13 },
    { "Paper Fans",         138,  90, 14 },
    { "Midnight Bargain",   155, 110, 15 },
    { "Neon Stall",         160,  98, 16 },
    { "Rust and Rain",      118,  94, 17 },
    { "Kite String",        142,  88, 18 },
    { "Copper Wire",        165, 102, 19 },
    { "Ebb",                 92,  74, 20 },
    { "Tide Pool",          108,  86, 21 },
    { "Driftwood",          148, 112, 22 },
    { "Smoke Signal",       130,  96, 23 },
    { "Ember Dance",        158, 100, 24 },
    { "Bonfire Night",      170, 128, 25 },
    { "Gearbox",            134,  92, 26 },
    { "Piston Heart",       152, 106, 27 },
    { "Velvet Motor",       122,  88, 28 },
    { "Redline",            175, 118, 29 },
    { "Compass Needle",     112,  84, 30 },
    { "Snowline",           146, 100, 31 },
    { "Aurora Drive",       168, 114, 32 },
    { "Spark",              180,  96, 33 },
    { "Tin Soldier",        116,  78, 34 },
    { "Marching Band",      128,  90, 35 },
    { "Drum Major",         144,  98,  0 },
    { "Confetti",           162, 104,  1 },
    { "Grand Finale",       185, 120,  2 },
    { "Milestone",          102,  80,  3 },
    { "Crossroads",         125,  92,  4 },
    { "Dust Trail",         154, 106,  5 },
    { "Night Bus",          172, 116,  6 },
    { "Twilight",            98,  82,  7 },
    { "Indigo",             135,  94,  8 },
    { "Sapphire",           156, 108,  9 },
    { "Last Light",         178, 124, 10 },
    { "Plough",             106,  86, 11 },
    { "Iron Bloom",         140,  96, 12 },
    { "Hay Bale Stomp",     164, 110, 13 },
    { "Thunderhead",        190, 130, 14 },
    { "Horizon",            120, 100, 15 },
    { "Sea Glass",          150, 112, 16 },
    { "Undertow",           182, 138, 17 },
    { "Maelstrom",          200, 150, 18 },
    { "Welcome Home",       110,  64, 19 },
    { "Encore",             130,  70, 20 },
} };
// clang-format on

constexpr std::array<std::string_view, Catalogue::playerCharacterCount> playerTable { "Ada", "Bo", "Cass",
    "Dex", "Eli", "Fern", "Gus", "Hana", "Ike", "Jo", "Kai", "Lou", "Mia", "Ned", "Ola", "Pip", "Quin", "Rex",
    "Sia", "Tam", "Uma", "Vic", "Wes", "Xan", "Yul", "Zed", "Ari", "Ben", "Cleo", "Dot", "Eve", "Fin",
    "Gia" };

} // namespace

// The span views a constant table, so it stays valid for the whole run. Inserting a song in the
// middle shifts the ids of those after it, and with them the album runs and the chart seeds.
std::span<SongEntry const> Catalogue::songs()
{
    return songTable;
}

// Returns a reference to the game's own list, not a copy.
std::vector<std::string> const& Catalogue::albumNames()
{
    return GameParameter::listAlbum;
}

// Checks the albums in turn, treating each as an unbroken run of ids given by its first id and its
// length. A run starting at 4 with 4 songs would claim ids 4 to 7. A list with gaps or out of
// order would be matched wrongly.
int Catalogue::albumOf(int songId)
{
    for (int album = 0; album < albumCount; ++album) {
        int first = albumFirstSong(album);
        if (songId >= first && songId < first + albumSongCount(album))
            return album;
    }
    return -1;
}

// Every album's list needs at least one song, because front on an empty list is undefined. An
// album index out of range gives -1.
int Catalogue::albumFirstSong(int album)
{
    return album >= 0 && album < albumCount ? GameParameter::listSongAlbum[album].front() : -1;
}

// An album index out of range counts as empty, so a loop over its songs does nothing.
int Catalogue::albumSongCount(int album)
{
    return album >= 0 && album < albumCount ? static_cast<int>(GameParameter::listSongAlbum[album].size()) : 0;
}

// Order matters here, as the position in the table is the skin id.
std::span<std::string_view const> Catalogue::playerCharacterNames()
{
    return playerTable;
}

} // namespace content
