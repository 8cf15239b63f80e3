// MusicSynth.h: renders a song's music from its own chart, so that every note lands on a tone.
#pragma once

#include "content/pack/ChartScore.h"
#include "content/pack/PcmAudio.h"

namespace content {

// Drums, bass and pads follow the chart's tempo from chart time 0; each note of the chart sounds a
// tone whose pitch is a tone of the bar's chord chosen by its lane (root, third, fifth, octave),
// the player an octave above the opponent, held for the note's sustain. Audio position p is chart
// time p + offset, as in the game.
class MusicSynth {
public:
    static constexpr int sampleRate = 22050;

    // Length of the music that render() makes for this chart.
    static double lengthSeconds(ChartScore const& score);
    // The songId chooses key, chords and drum feel; any chart can be rendered with any id.
    static PcmAudio render(ChartScore const& score, int songId);
    // MIDI note number of the tone that a note of the chart sounds.
    static int notePitch(ChartScore const& score, int songId, ScoreNote const& note);
};

} // namespace content
