/*
 * Turns a chart score into a mono song by adding up synthesised sounds. render() takes its timing
 * from gridOf() and its key and chords from harmonyFor(), renders the repeated drum, pad and bass
 * sounds once, places them bar by bar through a Mixer, adds a tone for each chart note and lets
 * finish() set the loudness. lengthSeconds() and notePitch() draw on the same helpers, so the
 * length and pitches they report agree with the rendered music. Times stay in chart milliseconds
 * until Mixer::mix() subtracts the offset and converts them to samples.
 */
#include "content/pack/MusicSynth.h"

#include "content/pack/SynthMath.h"
#include "content/pack/Wavetable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace content {

namespace {

// Extra audio after the grid's end, so that releases and decays begun near the end have room to
// fade. The mixer cuts whatever runs longer.
constexpr double ringOutMs = 1000;
constexpr std::array<int, 7> majorScale { 0, 2, 4, 5, 7, 9, 11 };
constexpr std::array<int, 7> minorScale { 0, 2, 3, 5, 7, 8, 10 };
// Chord roots as scale degrees, one chord per bar.
constexpr std::array<std::array<int, 4>, 4> majorProgressions { { { 0, 4, 5, 3 }, { 0, 3, 4, 3 },
    { 5, 3, 0, 4 }, { 0, 5, 3, 4 } } };
constexpr std::array<std::array<int, 4>, 4> minorProgressions { { { 0, 5, 2, 6 }, { 0, 3, 6, 2 },
    { 0, 6, 5, 6 }, { 0, 3, 4, 0 } } };

// The key and the four-bar chord loop of a song. Pads, bass and melody all take their pitches from
// here, which keeps them in tune with each other.
struct Harmony {
    int tonic; // MIDI note of the key's tonic in the opponent's octave.
    bool minor;
    std::array<int, 4> progression;

    // Semitones above the tonic of tone k (0 root, 1 third, 2 fifth) of the chord of a bar.
    int chordTone(int bar, int k) const
    {
        auto const& scale = minor ? minorScale : majorScale;
        // Stacking every second scale degree builds the chord, and degrees past the seventh wrap
        // into the next octave. In major, root 5 with k = 2 gives degree 9, so scale[2] + 12 = 16
        // semitones. The bar must not be negative, or the index would be too.
        int const degree = progression[std::size_t(bar % 4)] + 2 * k;
        return scale[std::size_t(degree % 7)] + 12 * (degree / 7);
    }
};

// Derives the harmony from the id alone, so an id gives the same key each time. Id 7 is minor (7 %
// 3 is 1), has tonic 55 + 35 % 12 = 66 and takes minor progression (7 / 3) % 4 = 2, which is { 0,
// 6, 5, 6 }. Negative ids are treated as 0, which keeps the index valid.
Harmony harmonyFor(int songId)
{
    int const id = std::max(0, songId);
    bool const minor = id % 3 == 1;
    auto const& progressions = minor ? minorProgressions : majorProgressions;
    return { 55 + (id * 5) % 12, minor, progressions[std::size_t((id / 3) % 4)] };
}

// The instruments' timbres: harmonic amplitudes, partial 1 first.
struct Timbres {
    Wavetable player { { 1.0, 0.0, 0.33, 0.0 } };
    Wavetable opponent { { 1.0, 0.45, 0.25, 0.12 } };
    Wavetable bass { { 1.0, 0.5, 0.2, 0.0 } };
    Wavetable pad { { 1.0, 0.0, 0.1, 0.0 } };
};

Timbres const& timbres()
{
    // Built on the first call and constant afterwards, so the returned reference stays valid and
    // later tones reuse the tables.
    static Timbres const tables;
    return tables;
}

struct ToneShape {
    double attackSeconds;
    double decaySeconds; // Time constant of the fall from the attack peak towards the sustain level.
    double sustainLevel; // 0 for a plucked tone that only decays.
    double releaseSeconds;
    double vibratoDepth; // Share of the frequency, at 5.5 Hz.
};

Wavetable const& sineTable()
{
    static Wavetable const table({ 1.0, 0.0, 0.0, 0.0 });
    return table;
}

using Sound = std::vector<double>;

// Renders one tone of holdSeconds plus the release time. The envelope rises linearly during the
// attack, falls exponentially towards the sustain level, and from the end of the hold fades
// linearly. The frequency must stay below the sample rate, because the phase is wrapped by a
// single subtraction.
Sound renderTone(double holdSeconds, double frequency, Wavetable const& timbre, ToneShape const& shape)
{
    double const rate = MusicSynth::sampleRate;
    auto const holdSamples = std::size_t(holdSeconds * rate);
    // At least one sample each, since the envelope divides by both counts.
    auto const releaseSamples = std::max<std::size_t>(1, std::size_t(shape.releaseSeconds * rate));
    auto const attackSamples = std::max<std::size_t>(1, std::size_t(shape.attackSeconds * rate));
    double const decay = SynthMath::decayFactor(shape.decaySeconds, MusicSynth::sampleRate);
    Sound sound(holdSamples + releaseSamples);
    double level = 1.0; // Falls from 1 towards the sustain level after the attack.
    double phase = 0;
    double vibratoPhase = 0;
    double releaseFrom = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        double envelope;
        if (i < attackSamples)
            envelope = double(i) / double(attackSamples);
        else {
            // The gap to the sustain level shrinks by the same factor on each sample, so a sustain
            // level of 1 holds steady and a level of 0 dies away.
            level = shape.sustainLevel + (level - shape.sustainLevel) * decay;
            envelope = level;
        }
        // The release starts from whatever level the envelope has reached, even in the middle of
        // the attack. Its factor is exactly 1 at this sample and 1 / releaseSamples at the last
        // one, so there is no jump that would click.
        if (i == holdSamples)
            releaseFrom = envelope;
        if (i >= holdSamples)
            envelope = releaseFrom * double(sound.size() - i) / double(releaseSamples);
        double step = frequency / rate;
        if (shape.vibratoDepth > 0) {
            // Vibrato bends the phase step rather than the phase itself, so the waveform stays
            // continuous while the pitch wavers.
            step *= 1.0 + shape.vibratoDepth * sineTable().at(vibratoPhase);
            vibratoPhase += 5.5 / rate;
            if (vibratoPhase >= 1.0)
                vibratoPhase -= 1.0;
        }
        phase += step;
        if (phase >= 1.0)
            phase -= 1.0;
        sound[i] = envelope * timbre.at(phase);
    }
    return sound;
}

// A sine whose pitch drops from 155 Hz (45 + 110) towards 45 Hz. The pitch settles with a 0.03 s
// time constant, well before the loudness at 0.18 s.
Sound renderKick()
{
    double const rate = MusicSynth::sampleRate;
    double sweep = 110;
    double const sweepDecay = SynthMath::decayFactor(0.03, MusicSynth::sampleRate);
    double const ampDecay = SynthMath::decayFactor(0.18, MusicSynth::sampleRate);
    double amp = 1.0;
    double phase = 0;
    Sound sound(std::size_t(0.45 * rate));
    for (double& sample : sound) {
        phase += (45.0 + sweep) / rate;
        if (phase >= 1.0)
            phase -= 1.0;
        sweep *= sweepDecay;
        amp *= ampDecay;
        sample = amp * sineTable().at(phase);
    }
    return sound;
}

// Snare, hat and crash: treble-tilted noise with a touch of tone, decaying.
Sound renderNoiseHit(double seconds, double decaySeconds, double tone, std::uint32_t seed)
{
    double const rate = MusicSynth::sampleRate;
    double const ampDecay = SynthMath::decayFactor(decaySeconds, MusicSynth::sampleRate);
    double amp = 1.0;
    double previous = 0;
    double phase = 0;
    std::uint32_t noise = seed;
    Sound sound(std::size_t(seconds * rate));
    for (double& sample : sound) {
        double const white = SynthMath::noise(noise);
        // A first difference tilts the noise towards the treble.
        double const bright = white - previous;
        previous = white;
        phase += 190.0 / rate;
        if (phase >= 1.0)
            phase -= 1.0;
        amp *= ampDecay;
        sample = amp * (bright * 0.5 + tone * sineTable().at(phase));
    }
    return sound;
}

// Sums sounds into the song at chart times; audio position 0 is chart time offset.
class Mixer {
public:
    Mixer(std::size_t sampleCount, double offsetMs)
        : m_samples(sampleCount, 0.0)
        , m_offsetMs(offsetMs)
    {
    }

    // Adds a sound at a chart time, clipped to the song at both ends. With an offset of 500 ms, a
    // sound at chart time 0 starts at sample -11025, so its first 11025 samples are skipped and
    // the rest begins at audio position 0. A sound wholly outside the song leaves the loop empty.
    void mix(double chartMs, Sound const& sound, double gain)
    {
        auto const start = (long long)std::floor((chartMs - m_offsetMs) * MusicSynth::sampleRate / 1000.0);
        long long const size = (long long)m_samples.size();
        long long const from = std::max(0LL, -start);
        long long const to = std::min((long long)sound.size(), size - start);
        for (long long i = from; i < to; ++i)
            m_samples[std::size_t(start + i)] += gain * sound[std::size_t(i)];
    }

    // Scales the loudest sample to 0.89, which keeps the result inside [-1, 1] however many sounds
    // overlap. The gains passed to mix() therefore set only the balance between sounds. A silent
    // mix gets scale 0 instead of a division by zero.
    PcmAudio finish()
    {
        double peak = 0;
        for (double value : m_samples)
            peak = std::max(peak, std::fabs(value));
        double const scale = peak > 0 ? 0.89 / peak : 0;
        PcmAudio audio;
        audio.sampleRate = MusicSynth::sampleRate;
        audio.channels = 1;
        audio.samples.reserve(m_samples.size());
        for (double value : m_samples)
            audio.samples.push_back(float(value * scale));
        return audio;
    }

private:
    std::vector<double> m_samples;
    double m_offsetMs;
};

struct Grid {
    double beatMs;
    double barMs;
    double endMs; // Chart time where the music's last bar ends.
};

// Works out the timing with four beats to a bar; bpm must be above zero. The music covers the
// chart's sections or runs two bars past the end of the last note, whichever is later, up to
// maxChartMs. At 120 bpm a bar is 2000 ms, so 8 sections give 16000 ms, but a last note ending at
// 15000 ms moves the end to 19000 ms.
Grid gridOf(ChartScore const& score)
{
    double const beatMs = 60000.0 / score.bpm;
    double const barMs = 4 * beatMs;
    double lastEnd = 0;
    for (auto const& note : score.notes)
        lastEnd = std::max(lastEnd, note.time + note.sustain);
    double endMs
        = std::max(double(score.sectionCount) * barMs, score.notes.empty() ? 0.0 : lastEnd + 2 * barMs);
    endMs = std::min(endMs, ChartScore::maxChartMs);
    return { beatMs, barMs, endMs };
}

// Notes before chart time 0 count as bar 0, so chordTone() is never given a negative bar from
// here.
int barOf(Grid const& grid, double chartMs)
{
    return std::max(0, int(std::floor(chartMs / grid.barMs)));
}

} // namespace

// A positive offset skips the start of the chart and so shortens the audio. The floor of one
// second keeps the length positive even when the offset lies beyond the chart's end.
double MusicSynth::lengthSeconds(ChartScore const& score)
{
    Grid const grid = gridOf(score);
    return std::max(1000.0, grid.endMs - score.offset + ringOutMs) / 1000.0;
}

// Lanes 0 to 2 are chord tones 0 to 2, and lane 3 is the root an octave up. For song 0 (tonic 55,
// major, chords { 0, 4, 5, 3 }), lane 1 in bar 1 is degree 6, or 11 semitones: 66 for the opponent
// and 78 for the player.
int MusicSynth::notePitch(ChartScore const& score, int songId, ScoreNote const& note)
{
    Harmony const harmony = harmonyFor(songId);
    int const bar = barOf(gridOf(score), note.time);
    int const lane = std::clamp(note.lane, 0, 3);
    int const semitones = lane == 3 ? harmony.chordTone(bar, 0) + 12 : harmony.chordTone(bar, lane);
    return harmony.tonic + semitones + (note.player ? 12 : 0);
}

PcmAudio MusicSynth::render(ChartScore const& score, int songId)
{
    Grid const grid = gridOf(score);
    Harmony const harmony = harmonyFor(songId);
    auto const sampleCount = std::size_t(std::ceil(lengthSeconds(score) * sampleRate));
    Mixer mixer(sampleCount, score.offset);

    int const bars = int(std::ceil(grid.endMs / grid.barMs));
    // These start values are replaced by the first note. Without notes they make each bar both
    // intro and outro, and since the outro is tested first, the song is one closing hit followed
    // by pads.
    int firstNoteBar = bars;
    int lastNoteBar = -1;
    for (auto const& note : score.notes) {
        firstNoteBar = std::min(firstNoteBar, barOf(grid, note.time));
        lastNoteBar = std::max(lastNoteBar, barOf(grid, note.time + note.sustain));
    }
    bool const swing = songId % 4 == 3;

    // Drums, pads and bass notes repeat, so each is rendered once and mixed in wherever it plays.
    Sound const kick = renderKick();
    Sound const snare = renderNoiseHit(0.22, 0.07, 0.35, 0x1234567u);
    Sound const hat = renderNoiseHit(0.06, 0.018, 0.0, 0x7654321u);
    Sound const crash = renderNoiseHit(1.6, 0.5, 0.0, 0x2468ACEu);
    // A pad's 0.3 s release overlaps the 0.25 s attack of the next bar's pad, so chords blend into
    // each other instead of leaving a gap.
    constexpr ToneShape padShape { 0.25, 1.0, 1.0, 0.3, 0.0 };
    constexpr ToneShape pluckShape { 0.004, 0.12, 0.0, 0.05, 0.0 };
    constexpr ToneShape endShape { 0.004, 0.6, 0.0, 0.2, 0.0 };
    std::array<Sound, 4> pads;
    std::array<std::array<Sound, 2>, 4> bassNotes;
    // The progression repeats every four bars, so four pads and four pairs of bass notes cover the
    // whole song. The chord index can stand in for the bar in chordTone(), which takes the bar
    // modulo 4.
    for (int chord = 0; chord < 4; ++chord) {
        for (int k = 0; k < 3; ++k) {
            double const frequency
                = SynthMath::noteFrequency(harmony.tonic - 12 + harmony.chordTone(chord, k));
            Sound const voice = renderTone(grid.barMs / 1000.0, frequency, timbres().pad, padShape);
            auto& pad = pads[std::size_t(chord)];
            // The three voices have the same hold and release and so the same length. Only the
            // first resize changes anything, and the loop then sums the chord.
            pad.resize(voice.size(), 0.0);
            for (std::size_t i = 0; i < voice.size(); ++i)
                pad[i] += voice[i];
        }
        for (int octave = 0; octave < 2; ++octave) {
            double const frequency
                = SynthMath::noteFrequency(harmony.tonic - 24 + harmony.chordTone(chord, 0) + 12 * octave);
            // The hold is 80% of an eighth note, which keeps repeated notes apart: 0.2 s of 0.25 s
            // at 120 bpm.
            bassNotes[std::size_t(chord)][std::size_t(octave)]
                = renderTone(grid.beatMs / 2000.0 * 0.8, frequency, timbres().bass, pluckShape);
        }
    }

    for (int bar = 0; bar < bars; ++bar) {
        double const barStart = bar * grid.barMs;
        bool const intro = bar < firstNoteBar;
        bool const outro = bar > lastNoteBar;
        bool const finalBar = bar == bars - 1;
        int const chord = bar % 4;

        // Pads hold the bar's chord under everything, and ring out over the last bar.
        mixer.mix(barStart, pads[std::size_t(chord)], finalBar ? 0.03 : 0.05);
        // The first bar after the last note gets the closing hit: kick, crash and a slowly
        // decaying bass root. Later outro bars have only the pad, and the continue skips the
        // groove for all of them.
        if (outro) {
            if (bar == lastNoteBar + 1) {
                mixer.mix(barStart, kick, 0.65);
                mixer.mix(barStart, crash, 0.25);
                double const root
                    = SynthMath::noteFrequency(harmony.tonic - 24 + harmony.chordTone(chord, 0));
                mixer.mix(barStart, renderTone(grid.barMs / 1000.0, root, timbres().bass, endShape), 0.3);
            }
            continue;
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            double at = barStart + eighth * grid.beatMs / 2;
            // Swing delays the off-beat eighths by a twelfth of a beat. At 120 bpm the eighth due
            // at 250 ms sounds at about 292 ms.
            if (swing && eighth % 2 == 1)
                at += grid.beatMs / 12;
            bool const onBeat = eighth % 2 == 0;
            int const beat = eighth / 2;
            if (onBeat && (beat == 0 || beat == 2))
                mixer.mix(at, kick, 0.65);
            // An extra, softer kick on the sixth eighth of every fourth bar marks the turn of the
            // chord loop.
            if (!intro && eighth == 5 && bar % 4 == 3)
                mixer.mix(at, kick, 0.45);
            if (!intro && onBeat && (beat == 1 || beat == 3))
                mixer.mix(at, snare, 0.35);
            // One snare on the last beat before the first note's bar leads into the full groove.
            // The regular snare is silent in the intro, so the two never double up.
            if (intro && bar == firstNoteBar - 1 && eighth == 6)
                mixer.mix(at, snare, 0.3);
            mixer.mix(at, hat, intro ? 0.08 : 0.12);
            if (!intro)
                mixer.mix(at, bassNotes[std::size_t(chord)][eighth % 4 == 2 ? 1 : 0], 0.26);
        }
    }

    // The chart's own notes, the melody that the lanes play.
    for (auto const& note : score.notes) {
        // The grid's end lies two bars past the last note unless maxChartMs cut it short, so this
        // drops only notes beyond that limit.
        if (note.time > grid.endMs)
            continue;
        double const frequency = SynthMath::noteFrequency(notePitch(score, songId, note));
        bool const held = note.sustain > 0;
        // Held notes settle at 0.7 with a slight vibrato for the length of their sustain. Notes
        // without sustain are plucked for a fixed 160 ms.
        ToneShape const shape
            = held ? ToneShape { 0.005, 0.15, 0.7, 0.08, 0.004 } : ToneShape { 0.004, 0.1, 0.0, 0.06, 0.0 };
        double const holdSeconds = held ? note.sustain / 1000.0 : 0.16;
        mixer.mix(note.time,
            renderTone(holdSeconds, frequency, note.player ? timbres().player : timbres().opponent, shape),
            note.player ? 0.3 : 0.26);
    }
    return mixer.finish();
}

} // namespace content
