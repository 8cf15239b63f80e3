// SongReader.h: turns a parsed chart document into the time-ordered notes of both sides.
#pragma once

#include "Game/Scripts/Note.h"

#include <vector>

namespace platform {
class JsonNode;
}

class SongReader {
public:
    // Missing keys read as neutral values (no sections, not the player's, 0); entries with a
    // negative raw lane are skipped, since no lane can take them.
    static std::vector<Note> ParseSongData(platform::JsonNode const& data);
};
