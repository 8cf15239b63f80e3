/*
 * Synthesises short mono clips sample by sample: vowels from a buzz sent through two parallel
 * resonators, beeps from a few summed sines. Both public functions clamp their arguments, fill a
 * buffer of doubles without regard to level, and leave it to normalised to set the loudness and
 * convert to float. No state outlives a call, so equal arguments give equal clips.
 */
#include "content/pack/VoiceSynth.h"

#include "content/pack/SynthMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace content {

namespace {

struct Vowel {
    double first; // Formant frequencies in Hz.
    double second;
};

constexpr std::array<Vowel, 4> laneVowels { { { 800, 1200 }, { 500, 900 }, { 300, 2300 }, { 350, 800 } } };
constexpr std::array<int, 4> laneIntervals { 0, 4, 7, 12 };

// A two-pole resonator: rings at its frequency, so a buzz through two of them sounds like a vowel.
class Resonator {
public:
    // Frequency over sample rate is the fraction of a turn per sample that cosine expects. The
    // radius must stay below 1, or the ringing grows instead of dying away.
    Resonator(double frequency, double radius)
        : m_feedback1(2.0 * radius * SynthMath::cosine(frequency / VoiceSynth::sampleRate))
        , m_feedback2(-radius * radius)
        , m_gain(1.0 - radius)
    {
    }

    double process(double input)
    {
        double const output = m_gain * input + m_feedback1 * m_y1 + m_feedback2 * m_y2;
        m_y2 = m_y1;
        m_y1 = output;
        return output;
    }

private:
    double m_feedback1;
    double m_feedback2;
    double m_gain;
    double m_y1 { 0 };
    double m_y2 { 0 };
};

// Scales the largest absolute sample to peakTarget: a peak of 4 with target 0.8 gives a scale of
// 0.2. Silent or empty input gets scale 0, which avoids dividing by zero.
PcmAudio normalised(std::vector<double> const& samples, double peakTarget)
{
    double peak = 0;
    for (double value : samples)
        peak = std::max(peak, std::fabs(value));
    PcmAudio audio;
    audio.sampleRate = VoiceSynth::sampleRate;
    audio.channels = 1;
    audio.samples.reserve(samples.size());
    double const scale = peak > 0 ? peakTarget / peak : 0;
    for (double value : samples)
        audio.samples.push_back(float(value * scale));
    return audio;
}

} // namespace

PcmAudio VoiceSynth::voice(int opponent, int lane)
{
    opponent = std::clamp(opponent, 0, 35);
    lane = std::clamp(lane, 0, 3);
    // Spread the voices over two octaves, low and high voices interleaved by index.
    int const base = 45 + (opponent * 7) % 24;
    // Opponent 1 has base 52 and opponent 4 wraps round to 49; opponent 24 is back at opponent 0's
    // 45 and differs by its formant scale.
    double const pitch = SynthMath::noteFrequency(base + laneIntervals[std::size_t(lane)]);
    double const vibratoDepth = 0.006 + 0.002 * (opponent % 4);
    double const breath = 0.04 * (opponent % 3);
    Vowel const vowel = laneVowels[std::size_t(lane)];
    // Each opponent has a vocal tract of its own size.
    double const formantScale = 0.85 + 0.01 * opponent;
    Resonator first(vowel.first * formantScale, 0.97);
    Resonator second(vowel.second * formantScale, 0.975);

    auto const count = std::size_t(voiceSeconds * sampleRate);
    std::vector<double> samples(count);
    double phase = 0;
    double vibrato = 0;
    // The seed differs per clip and is never 0, a state xorshift cannot leave.
    std::uint32_t noise = 0x9E3779B9u + std::uint32_t(opponent * 4 + lane);
    for (std::size_t i = 0; i < count; ++i) {
        double const t = double(i) / sampleRate;
        double const attack = std::min(1.0, t / 0.03);
        double const release = std::min(1.0, (voiceSeconds - t) / 0.12);
        // A slight upward scoop into the note, as singers do.
        double const scoop = 1.0 - 0.03 * std::max(0.0, 1.0 - t / 0.08);
        phase += pitch * scoop * (1.0 + vibratoDepth * SynthMath::sine(vibrato)) / sampleRate;
        // One subtraction is enough: even the highest note, about 831 Hz, advances the phase by
        // less than 0.04 per sample.
        if (phase >= 1.0)
            phase -= 1.0;
        vibrato += 5.0 / sampleRate;
        // A sawtooth buzz stands in for the vocal folds.
        double const buzz = 2.0 * phase - 1.0 + breath * SynthMath::noise(noise);
        double const voiced = first.process(buzz) * 1.0 + second.process(buzz) * 0.6;
        samples[i] = voiced * attack * release;
    }
    return normalised(samples, 0.8);
}

PcmAudio VoiceSynth::countdown(int count)
{
    count = std::clamp(count, 0, 3);
    bool const go = count == 0;
    double const seconds = go ? 0.6 : 0.25;
    // Counts 3, 2 and 1 give notes 70, 72 and 74.
    double const frequency = go ? 1046.5 : SynthMath::noteFrequency(76 - 2 * count);
    auto const total = std::size_t(seconds * sampleRate);
    std::vector<double> samples(total);
    double const decay = SynthMath::decayFactor(go ? 0.25 : 0.08, sampleRate);
    double level = 1.0;
    double phase = 0;
    for (std::size_t i = 0; i < total; ++i) {
        double const t = double(i) / sampleRate;
        // The phase stays unwrapped, because taking off 1 would jump the 1.5 partial by half a
        // cycle; sine drops whole turns itself.
        phase += frequency / sampleRate;
        double const attack = std::min(1.0, t / 0.004);
        level *= decay;
        double value = SynthMath::sine(phase) + 0.3 * SynthMath::sine(phase * 2);
        if (go)
            value += 0.5 * SynthMath::sine(phase * 1.5);
        samples[i] = value * attack * level;
    }
    return normalised(samples, 0.7);
}

} // namespace content
