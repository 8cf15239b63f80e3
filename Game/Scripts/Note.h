// Note.h: one note of a chart, as the chart reader makes it.
#pragma once

struct Note {
    float time { 0 };       // Chart time, ms.
    int direct { 0 };       // Lane: 0 left, 1 down, 2 up, 3 right.
    float length { 0 };     // Sustain, ms; 0 for a tap note.
    bool mustClick { false }; // The player's note (true) or the opponent's.
};
