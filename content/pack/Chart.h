// Chart.h: a chart as written to JSON: sections of one side each, with [time, raw lane, sustain] entries.
#pragma once

#include <string>
#include <vector>

namespace content {

struct ChartEntry {
    double time { 0 }; // Chart milliseconds.
    int rawLane { 0 }; // 0..3 the section's side, 4..7 the other side.
    double sustain { 0 }; // Milliseconds; 0 for a tap.
};

struct ChartSection {
    bool mustHitSection { false }; // True when the section belongs to the player.
    int lengthInSteps { 16 }; // Sixteenth notes; one bar of four beats.
    std::vector<ChartEntry> sectionNotes;
};

class Chart {
public:
    std::string name;
    int bpm { 120 };
    double offset { 0 }; // Chart milliseconds at audio position 0.
    std::vector<ChartSection> sections;

    // The chart text:
    // {"song":{"name","bpm","offset","notes":[{"mustHitSection","lengthInSteps","sectionNotes"}]}}.
    std::string toJson() const;
};

} // namespace content
