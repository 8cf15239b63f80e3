// ChartGenerator.h: composes each default song's chart from its catalogue entry and a fixed seed.
#pragma once

#include "content/pack/Chart.h"

namespace content {

// The charts are call and response: the opponent sings a phrase, the player answers it, now and
// then both sing together. Every chart keeps the rules that make it playable by a perfect player:
// no two notes on one sixteenth step, one lane of one side free for sameLaneGapMs after a note ends,
// no note in the first firstNoteMs of the music, sustains that the game keeps as holds.
class ChartGenerator {
public:
    static constexpr double sameLaneGapMs = 250;
    static constexpr double firstNoteMs = 2400;
    // Shorter sustains would turn into taps, longer ones have their tail cut at the screen's height.
    static constexpr double minSustainMs = 300;
    static constexpr double maxSustainMs = 1600;
    // Empty bars after the last phrase, and music after the last bar.
    static constexpr int outroBars = 2;
    static constexpr double ringOutMs = 1000;

    // songId in 0..56.
    static Chart generate(int songId);
    // Chart milliseconds at audio position 0: the music opens with -offset ms of silence.
    static double offsetOf(int songId);
};

} // namespace content
