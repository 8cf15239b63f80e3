// The generated music follows its chart: a tone at each note's time and pitch, the song's length,
// and the same samples on every run.
#include "content/pack/MusicSynth.h"
#include "content/pack/ChartScore.h"
#include "content/pack/ContentPack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace {

// Energy of one frequency in a stretch of samples (Goertzel).
double power(content::PcmAudio const& audio, double fromMs, double lengthMs, double frequency)
{
    auto const from = std::size_t(std::max(0.0, fromMs) * audio.sampleRate / 1000.0);
    auto const count = std::size_t(lengthMs * audio.sampleRate / 1000.0);
    double const coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / audio.sampleRate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + count && i < audio.samples.size(); ++i) {
        double const s0 = audio.samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / double(count * count);
}

double frequencyOf(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::uint64_t fingerprint(void const* data, std::size_t size, std::uint64_t hash = 1469598103934665603ull)
{
    auto const* bytes = static_cast<unsigned char const*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

} // namespace

TEST(MusicSynth, SoundsEachNoteAtItsTimePitchAndLength)
{
    content::ChartScore score;
    score.bpm = 120;
    score.offset = -100;
    score.sectionCount = 8;
    score.notes = { { 3000, 2, 800, true }, { 6000, 0, 0, false } };
    content::PcmAudio const audio = content::MusicSynth::render(score, 0);
    ASSERT_EQ(audio.channels, 1);
    ASSERT_EQ(audio.sampleRate, content::MusicSynth::sampleRate);

    // Audio position = chart time - offset.
    double const held = frequencyOf(content::MusicSynth::notePitch(score, 0, score.notes[0]));
    double const heldAt = 3000 - score.offset;
    EXPECT_GT(power(audio, heldAt + 50, 200, held), 20 * power(audio, heldAt - 400, 200, held));
    EXPECT_GT(power(audio, heldAt + 550, 200, held), 20 * power(audio, heldAt - 400, 200, held))
        << "a long note's tone lasts for its sustain";
    EXPECT_GT(power(audio, heldAt + 550, 200, held), 20 * power(audio, heldAt + 1200, 200, held))
        << "and stops after it";

    double const tap = frequencyOf(content::MusicSynth::notePitch(score, 0, score.notes[1]));
    double const tapAt = 6000 - score.offset;
    EXPECT_GT(power(audio, tapAt + 10, 80, tap), 20 * power(audio, tapAt - 300, 80, tap));

    // Eight bars of 2 s, then a second of ring-out, counted from audio position 0.
    EXPECT_NEAR(audio.seconds(), (8 * 2000.0 - score.offset + 1000.0) / 1000.0, 0.001);
    EXPECT_NEAR(content::MusicSynth::lengthSeconds(score), audio.seconds(), 0.001);
}

TEST(MusicSynth, LanesAndSidesSoundDifferentPitches)
{
    content::ChartScore score;
    score.bpm = 100;
    for (int lane = 0; lane < 4; ++lane) {
        score.notes.push_back({ 1000.0 * lane, lane, 0, true });
        score.notes.push_back({ 1000.0 * lane, lane, 0, false });
    }
    for (int lane = 1; lane < 4; ++lane) {
        SCOPED_TRACE(lane);
        auto const& player = score.notes[std::size_t(lane * 2)];
        auto const& lower = score.notes[std::size_t(lane * 2 - 2)];
        EXPECT_GT(content::MusicSynth::notePitch(score, 7, player),
            content::MusicSynth::notePitch(score, 7, lower));
        EXPECT_EQ(content::MusicSynth::notePitch(score, 7, player),
            content::MusicSynth::notePitch(score, 7, score.notes[std::size_t(lane * 2 + 1)]) + 12);
    }
}

TEST(MusicSynth, GeneratedSongsPlayTheirChartsNotes)
{
    content::ContentPack const pack;
    int const songId = 55;
    auto const score = content::ChartScore::parse(pack.chartText(songId));
    ASSERT_TRUE(score.ok());
    content::PcmAudio const audio = pack.music(songId);
    EXPECT_NEAR(audio.seconds(), pack.songs()[songId].seconds, 0.001);

    // Right after its onset a note's pitch rings louder than just before it.
    int louder = 0;
    int count = 0;
    for (auto const& note : score->notes) {
        double const frequency = frequencyOf(content::MusicSynth::notePitch(*score, songId, note));
        double const at = note.time - score->offset;
        louder += power(audio, at + 5, 60, frequency) > 2 * power(audio, at - 65, 60, frequency) ? 1 : 0;
        ++count;
    }
    EXPECT_GE(louder, count * 9 / 10) << louder << " of " << count;
}

// Pinned: a change here means the default pack sounds different on this machine. Update the value
// only together with a deliberate change of the synthesiser or the charts.
TEST(MusicSynth, RendersTheSameSamplesEverywhere)
{
    content::ContentPack const pack;
    content::PcmAudio const first = pack.music(56);
    content::PcmAudio const second = pack.music(56);
    ASSERT_EQ(first.samples, second.samples);
    std::uint64_t const hash = fingerprint(first.samples.data(), first.samples.size() * sizeof(float));
    EXPECT_EQ(hash, 0x370f45e79df1a845u) << std::hex << hash;
}
