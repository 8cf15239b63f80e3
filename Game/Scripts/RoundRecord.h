// RoundRecord.h: what one round did, kept by the round for its result and for the batch runner.
#pragma once

#include <array>
#include <optional>

struct RoundRecord {
    enum class Result { Playing, Won, Lost };

    Result result { Result::Playing };
    std::array<int, 4> grades {}; // Judged presses per grade 0-3.
    int misses { 0 };
    int emptyPresses { 0 }; // Presses that found no hittable note.
    std::array<int, 4> holds {}; // Scored holds per row of the hold table, best first.
    float health { 0 };
    // Seconds of game time since the round began; none until they happen.
    std::array<std::optional<double>, 4> countdown {}; // Counts 3, 2, 1, 0 in that order.
    std::optional<double> spawnStart;
    std::optional<double> musicStart;
    std::optional<double> endTime;
};
