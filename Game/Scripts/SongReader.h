// SongReader.h: turns a parsed chart document into the time-ordered notes of both sides.
#pragma once

#include "Game/Scripts/Note.h"

#include <string>
#include <vector>

namespace platform {
class JsonNode;
}

class SongReader {
public:
    // Missing keys read as neutral values (no sections, not the player's, 0); entries with a
    // negative raw lane are skipped, since no lane can take them.
    static std::vector<Note> ParseSongData(platform::JsonNode const& data);
    // The same, also noting where the document first strays from the chart format, for the
    // reader of a chart file to warn about: a document without "song" or "notes", or a member of
    // the wrong kind ("song.notes[2].sectionNotes: expected an array"). Empty for a chart.
    static std::vector<Note> ParseSongData(platform::JsonNode const& data, std::string& mismatch);
};
