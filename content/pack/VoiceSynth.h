// VoiceSynth.h: the opponents' sung vowels (one clip per opponent and lane) and the countdown sounds.
#pragma once

#include "content/pack/PcmAudio.h"

namespace content {

class VoiceSynth {
public:
    static constexpr int sampleRate = 22050;
    static constexpr double voiceSeconds = 0.4;

    // Each opponent has a pitch and a timbre of its own; the lane picks the vowel ("ah", "oh", "ee",
    // "oo") and the chord tone it is sung on. opponent 0..35, lane 0..3.
    static PcmAudio voice(int opponent, int lane);
    // The countdown's beeps, index = count: 3, 2 and 1 rise, 0 ("go") is brighter and longer.
    static PcmAudio countdown(int count);
};

} // namespace content
