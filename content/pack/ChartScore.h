// ChartScore.h: what the synthesiser needs to know of a chart: its tempo, offset, bars and sided notes.
#pragma once

#include "platform/core/Result.h"

#include <string_view>
#include <vector>

namespace content {

struct ScoreNote {
    double time { 0 }; // Chart milliseconds.
    int lane { 0 }; // 0 left, 1 down, 2 up, 3 right.
    double sustain { 0 }; // Milliseconds; 0 for a tap.
    bool player { false }; // The player's note (else the opponent's).
};

class ChartScore {
public:
    // Longest chart the synthesiser follows; later notes are dropped.
    static constexpr double maxChartMs = 15.0 * 60.0 * 1000.0;
    static constexpr double maxSustainMs = 60.0 * 1000.0;

    double bpm { 120 }; // From "song"."bpm" when it is a sensible number.
    double offset { 0 }; // From "song"."offset"; 0 when absent.
    int sectionCount { 0 };
    std::vector<ScoreNote> notes; // Ascending by time, ties in chart order.

    // Reads chart text; fails only when the text is not JSON. Entries that make no sense
    // (negative or out-of-range lanes, numbers that are not finite) are left out.
    [[nodiscard]] static platform::Result<ChartScore> parse(std::string_view text);
};

} // namespace content
