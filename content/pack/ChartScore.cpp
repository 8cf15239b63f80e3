/*
 * Turns chart JSON into the flat, time-sorted score that music is rendered from. A missing or
 * mistyped field keeps its default, and an early return hands back what was read up to that point.
 * Notes are gathered section by section into one list, which is sorted once at the end.
 */
#include "content/pack/ChartScore.h"

#include "platform/data/Json.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// The finite test protects the callers: NaN fails each range comparison, passes through
// std::clamp, and is undefined when cast to int.
double numberOr(platform::Json::Value const& node, double fallback)
{
    if (!node.is_number())
        return fallback;
    double const value = node.get<double>();
    return std::isfinite(value) ? value : fallback;
}

} // namespace

platform::Result<ChartScore> ChartScore::parse(std::string_view text)
{
    auto parsed = platform::Json::parse(text);
    if (!parsed)
        return platform::fail("chart is not valid JSON");
    platform::Json::Value const& root = *parsed;

    ChartScore score;
    if (!root.is_object() || !root.contains("song") || !root["song"].is_object())
        return score;
    auto const& song = root["song"];
    if (song.contains("bpm")) {
        double const bpm = numberOr(song["bpm"], 120);
        // A tempo out of range is ignored, not clamped: 500 leaves 120, whereas an offset of 90000
        // becomes 60000.
        if (bpm >= 20 && bpm <= 400)
            score.bpm = bpm;
    }
    if (song.contains("offset"))
        score.offset = std::clamp(numberOr(song["offset"], 0), -60000.0, 60000.0);
    if (!song.contains("notes") || !song["notes"].is_array())
        return score;

    for (auto const& section : song["notes"]) {
        if (!section.is_object())
            continue;
        // Counted before the note list is looked at, so a section without notes still counts.
        ++score.sectionCount;
        bool const mustHit = section.contains("mustHitSection") && section["mustHitSection"].is_boolean()
            && section["mustHitSection"].get<bool>();
        if (!section.contains("sectionNotes") || !section["sectionNotes"].is_array())
            continue;
        for (auto const& entry : section["sectionNotes"]) {
            if (!entry.is_array())
                continue;
            double const time = entry.size() > 0 ? numberOr(entry[0], 0) : 0;
            double const raw = entry.size() > 1 ? numberOr(entry[1], 0) : 0;
            double const sustain = entry.size() > 2 ? numberOr(entry[2], 0) : 0;
            // Lanes are whole numbers truncated toward zero; a negative one fits no lane.
            if (raw < 0 || raw >= 2147483648.0 || time < -maxChartMs || time > maxChartMs)
                continue;
            int const rawLane = int(raw);
            // Raw lanes 0..3 belong to the side mustHitSection names and 4..7 to the other. Raw
            // lane 6 is lane 2: the opponent's when mustHit is true, the player's when it is
            // false.
            bool const otherSide = (rawLane >= 4 && rawLane <= 7) || rawLane >= 12;
            score.notes.push_back(
                { time, rawLane % 4, std::clamp(sustain, 0.0, maxSustainMs), mustHit != otherSide });
        }
    }
    std::stable_sort(score.notes.begin(), score.notes.end(),
        [](ScoreNote const& a, ScoreNote const& b) { return a.time < b.time; });
    return score;
}

} // namespace content
