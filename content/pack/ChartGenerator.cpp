/*
 * Composes a song's chart bar by bar from its catalogue entry. Composer invents phrases as steps
 * and preferred lanes, and ChartBuilder decides which of those notes fit, moving or dropping them
 * and writing the survivors into sections. The generate function alternates opponent calls with
 * player answers and feeds both through the builder. One random generator, seeded from the song
 * id, is shared by all of it, so adding, removing or reordering a draw changes the rest of the
 * chart.
 */
#include "content/pack/ChartGenerator.h"

#include "content/pack/Catalogue.h"
#include "content/pack/PackRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace content {

namespace {

// Must match the default lengthInSteps of ChartSection, since the builder leaves that field alone.
constexpr int stepsPerBar = 16;

// Onsets of one bar on the eighth-note grid: bit i is eighth i.
constexpr std::array<std::uint8_t, 8> slowPatterns { 0x75, 0x5D, 0xD5, 0x57, 0x7F, 0xFF, 0x77, 0xDD };
constexpr std::array<std::uint8_t, 7> middlePatterns { 0x55, 0x75, 0x5D, 0xD5, 0x57, 0x35, 0x7F };
constexpr std::array<std::uint8_t, 6> fastPatterns { 0x55, 0x15, 0x35, 0x75, 0x5D, 0x45 };
constexpr std::array<std::uint8_t, 3> phraseEndPatterns { 0x15, 0x05, 0x11 };
constexpr std::array<std::uint8_t, 3> shortPhraseEndPatterns { 0x55, 0x35, 0x75 };

enum class Side { Opponent, Player };

// Steps are relative to the phrase, which lets the answer replay a call in a later block.
struct PhraseNote {
    int step; // Sixteenths from the start of the phrase.
    int lane; // Preferred lane; placement may move it.
    int lengthSteps; // 0 for a tap.
};

// The span refers to one of the constant pattern tables above, so copying a Style is cheap and
// leaves nothing dangling.
struct Style {
    int bpm;
    bool eighthsOnly; // Sixteenths are too close together above 150 beats per minute.
    std::span<std::uint8_t const> patterns;
};

// Remembers the last lane from phrase to phrase, so the melody walks on instead of restarting. It
// knows nothing of the playability rules; those are the builder's.
class Composer {
public:
    Composer(PackRandom& random, Style style)
        : m_random(random)
        , m_style(style)
    {
    }

    // A phrase of a single bar gets an ordinary pattern, since a closing bar needs one before it.
    std::vector<PhraseNote> phrase(int bars)
    {
        std::vector<PhraseNote> notes;
        for (int bar = 0; bar < bars; ++bar)
            addBar(notes, bar, bar == bars - 1 && bars > 1, bars < 4);
        return notes;
    }

    // A phrase breathes in its last bar; a short phrase only a little.
    void addBar(std::vector<PhraseNote>& notes, int bar, bool phraseEnd, bool shortPhrase)
    {
        std::span<std::uint8_t const> const patterns = !phraseEnd ? m_style.patterns
            : shortPhrase ? std::span<std::uint8_t const>(shortPhraseEndPatterns)
                          : std::span<std::uint8_t const>(phraseEndPatterns);
        std::uint8_t const mask = patterns[std::size_t(m_random.below(int(patterns.size())))];
        for (int slot = 0; slot < 8; ++slot) {
            if (!(mask & (1u << slot)))
                continue;
            // Slot 3 of bar 1 lands on step 1 * 16 + 3 * 2 = 22.
            int const step = bar * stepsPerBar + slot * 2;
            // Braced values are evaluated left to right, so the lane is drawn before the length.
            notes.push_back({ step, nextLane(), longLength(step, phraseEnd) });
            bool const nextSlotSet = slot < 7 && (mask & (1u << (slot + 1)));
            // An extra sixteenth goes only between two eighths that are both set, which makes
            // short runs rather than stray offbeats.
            if (!m_style.eighthsOnly && nextSlotSet && m_random.chance(m_style.bpm < 120 ? 35 : 20))
                notes.push_back({ step + 1, nextLane(), 0 });
        }
    }

private:
    // No move is a multiple of 4, so two notes in a row never prefer the same lane. Adding 4 keeps
    // the remainder from going negative: lane 0 with move -1 gives 3.
    int nextLane()
    {
        static constexpr std::array<int, 6> moves { -1, 1, 1, -1, 2, 3 };
        m_lane = (m_lane + 4 + moves[std::size_t(m_random.below(int(moves.size())))]) % 4;
        return m_lane;
    }

    int longLength(int step, bool phraseEnd)
    {
        // Holds start on a beat; the last bar of a phrase likes to end on one.
        if (step % 4 != 0 || !m_random.chance(phraseEnd ? 35 : 12))
            return 0;
        // One, one and a half or two beats. The builder may still turn the hold into a tap.
        static constexpr std::array<int, 3> lengths { 4, 6, 8 };
        return lengths[std::size_t(m_random.below(int(lengths.size())))];
    }

    PackRandom& m_random;
    Style m_style;
    int m_lane { 0 };
};

// Places notes one at a time and enforces the spacing rules. A side's notes should come in
// ascending time: each lane remembers just the end of its latest note, so an earlier one would
// find it taken. The chart's tempo must be set before the first call.
class ChartBuilder {
public:
    ChartBuilder(Chart& chart, int totalBars)
        : m_chart(chart)
        , m_occupied(std::size_t(totalBars) * stepsPerBar, false)
    {
        // Creates all sections up front, so silent intro and outro bars are present in the chart
        // too.
        m_chart.sections.assign(std::size_t(totalBars), ChartSection {});
        for (auto& side : m_laneFree)
            side.fill(-std::numeric_limits<double>::infinity());
    }

    // Chart time of a sixteenth step, to the hundredth of a millisecond, from whole numbers only.
    double stepTime(long long step) const
    {
        long long const bpm = m_chart.bpm;
        // A step lasts 1500000 / bpm hundredths of a millisecond, and adding bpm / 2 rounds to the
        // nearest. Step 1 at 128 gives 1500064 / 128 = 11719, or 117.19 ms. Counting from step 0
        // keeps rounding errors from adding up, and 32-bit arithmetic would overflow after step
        // 1431.
        return double((step * 1500000LL + bpm / 2) / bpm) / 100.0;
    }

    // Must run before any note is placed in the bar, because place encodes raw lanes relative to
    // the section's side.
    void setSectionSide(int bar, Side side)
    {
        m_chart.sections[std::size_t(bar)].mustHitSection = side == Side::Player;
    }

    // Places a note near the wanted lane; false when the rules leave no room for it.
    bool place(Side side, int step, int lane, int lengthSteps, int phraseEndStep)
    {
        // The occupied flags are shared by both sides, so opponent and player never get a note on
        // the same step.
        if (step < 0 || std::size_t(step) >= m_occupied.size() || m_occupied[std::size_t(step)])
            return false;
        double const time = stepTime(step);
        auto const sideIndex = std::size_t(side == Side::Player);
        // While a hand holds a note, the other notes of that side keep to the beat.
        if (m_holdUntil[sideIndex] > time && step % 4 != 0)
            return false;
        // A hold that would run past the phrase becomes a tap rather than a shorter hold, leaving
        // the next side's phrase clear.
        if (step + lengthSteps > phraseEndStep)
            lengthSteps = 0;
        double sustain = lengthSteps > 0 ? stepTime(lengthSteps) : 0;
        // Both limits are inclusive: 4 steps at 200 beats per minute last exactly 300 ms and stay
        // a hold.
        if (sustain < ChartGenerator::minSustainMs || sustain > ChartGenerator::maxSustainMs)
            sustain = 0;

        // The wanted lane first, then its two neighbours with wrap-around, then the lane two away.
        static constexpr std::array<int, 4> tries { 0, 1, 3, 2 };
        for (int shift : tries) {
            int const candidate = (lane + shift) % 4;
            if (m_laneFree[sideIndex][std::size_t(candidate)] > time)
                continue;
            m_occupied[std::size_t(step)] = true;
            // A tap at 1000 ms reopens its lane at 1250; a hold of 500 ms there would reopen it at
            // 1750.
            m_laneFree[sideIndex][std::size_t(candidate)] = time + sustain + ChartGenerator::sameLaneGapMs;
            if (sustain > 0)
                m_holdUntil[sideIndex] = std::max(m_holdUntil[sideIndex], time + sustain);
            auto& section = m_chart.sections[std::size_t(step / stepsPerBar)];
            Side const sectionSide = section.mustHitSection ? Side::Player : Side::Opponent;
            // A player's note on lane 2 is stored as 2 in a player section and as 6 in an opponent
            // one.
            section.sectionNotes.push_back({ time, candidate + (side == sectionSide ? 0 : 4), sustain });
            return true;
        }
        return false;
    }

    // Call once after the last place: joining-in notes are appended after the phrase they overlap,
    // so sections can be out of order until then.
    void finish()
    {
        for (auto& section : m_chart.sections) {
            std::stable_sort(section.sectionNotes.begin(), section.sectionNotes.end(),
                [](ChartEntry const& a, ChartEntry const& b) { return a.time < b.time; });
        }
    }

private:
    Chart& m_chart;
    std::vector<bool> m_occupied;
    // Indexed by side (0 opponent, 1 player), then lane: the time from which the lane may be used
    // again.
    std::array<std::array<double, 4>, 2> m_laneFree {};
    std::array<double, 2> m_holdUntil { 0, 0 };
};

// Mirrors, rotates or swaps lanes in pairs (0 with 1, 2 with 3). Each variation maps the four
// lanes one to one, so the contour of the call stays recognisable.
int mapLane(int lane, int variation)
{
    switch (variation) {
    case 1:
        return 3 - lane;
    case 2:
        return (lane + 1) % 4;
    case 3:
        return lane ^ 1;
    default:
        return lane;
    }
}

// The limits fall so that 119 is slow, 120 and 150 are middle and 151 is fast.
Style styleFor(int bpm)
{
    if (bpm < 120)
        return { bpm, false, slowPatterns };
    if (bpm <= 150)
        return { bpm, false, middlePatterns };
    return { bpm, true, fastPatterns };
}

} // namespace

double ChartGenerator::offsetOf(int songId)
{
    // Yields seven values from 0 down to -240; song 5 gives 15 % 7 = 1, so -40. Subtracting from
    // 0.0 avoids a negative zero for song 0.
    return 0.0 - 40.0 * double((songId * 3) % 7);
}

// The id is used as an index unchecked, so the caller must pass a valid one.
Chart ChartGenerator::generate(int songId)
{
    SongEntry const& entry = Catalogue::songs()[std::size_t(songId)];
    Chart chart;
    chart.name = std::string(entry.name);
    chart.bpm = entry.bpm;
    chart.offset = offsetOf(songId);

    double const barMs = 240000.0 / entry.bpm;
    // At 200 beats per minute a bar lasts 1200 ms, so two bars just cover firstNoteMs.
    int const introBars = std::max(2, int(std::ceil(firstNoteMs / barMs)));
    // The offset is zero or negative, so adding it takes the opening silence off the available
    // time. Song 0 has (72000 - 1000 + 0) / 2400 = 29.58, hence 29 bars, with the body ending
    // before bar 27.
    int const totalBars = int(std::floor((entry.seconds * 1000.0 - ringOutMs + chart.offset) / barMs));
    int const bodyEnd = totalBars - outroBars;
    int const blockBars = entry.bpm < 130 ? 2 : 4;

    PackRandom random(0x5EED0000ull + std::uint64_t(songId) * 7919ull);
    Composer composer(random, styleFor(entry.bpm));
    ChartBuilder builder(chart, totalBars);

    std::vector<PhraseNote> call;
    int block = 0;
    for (int bar = introBars; bar < bodyEnd; bar += blockBars, ++block) {
        // The last block shrinks when the body is not a multiple of blockBars.
        int const bars = std::min(blockBars, bodyEnd - bar);
        bool const isCall = block % 2 == 0;
        Side const side = isCall ? Side::Opponent : Side::Player;
        for (int b = bar; b < bar + bars; ++b)
            builder.setSectionSide(b, side);
        int const firstStep = bar * stepsPerBar;
        int const endStep = (bar + bars) * stepsPerBar;

        std::vector<PhraseNote> phrase;
        if (isCall || call.empty()) {
            phrase = composer.phrase(bars);
            // Keeps the phrase as composed, not as placed, so a note the builder dropped from the
            // call can still sound in the answer.
            call = phrase;
        } else {
            // The answer echoes the call with its lanes turned about, and sometimes a new bar.
            int const variation = random.below(4);
            std::vector<bool> freshBar(std::size_t(bars), false);
            // The last bar is left out, so the answer closes the way the call did.
            for (int b = 0; b < bars - 1; ++b)
                freshBar[std::size_t(b)] = random.chance(30);
            for (auto const& note : call) {
                int const b = note.step / stepsPerBar;
                // Drops notes beyond the end when the answer is shorter than its call.
                if (b < bars && !freshBar[std::size_t(b)])
                    phrase.push_back({ note.step, mapLane(note.lane, variation), note.lengthSteps });
            }
            for (int b = 0; b < bars; ++b) {
                if (freshBar[std::size_t(b)])
                    composer.addBar(phrase, b, false, bars < 4);
            }
            // Fresh bars were appended after the echoed ones; place needs them back in time order.
            std::stable_sort(phrase.begin(), phrase.end(),
                [](PhraseNote const& a, PhraseNote const& c) { return a.step < c.step; });
        }
        for (auto const& note : phrase)
            builder.place(side, firstStep + note.step, note.lane, note.lengthSteps, endStep);

        // Now and then the other side joins in on the beats that are still free.
        bool const duet = (!isCall && block % 4 == 3) || (isCall && block % 8 == 6);
        if (duet) {
            Side const other = isCall ? Side::Player : Side::Opponent;
            for (int step = firstStep; step < endStep; step += 4) {
                if (random.chance(40))
                    builder.place(other, step, random.below(4), 0, endStep);
            }
        }
    }
    builder.finish();
    return chart;
}

} // namespace content
