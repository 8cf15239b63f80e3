// SongData.h: one song of the authored song list, with its chart and, once parsed, its notes.
#pragma once

#include "Game/Scripts/Note.h"

#include <string>
#include <vector>

struct SongData {
    std::string name; // Title, and the audio resource "Music/" + name.
    std::string data; // The chart's JSON text.
    int album { 0 };
    int charId { 0 };     // Opponent index.
    float offset { 0 };   // Chart time (ms) at audio position 0.
    std::vector<Note> listNotes; // Ascending by time; filled when the home screen wakes.
};
