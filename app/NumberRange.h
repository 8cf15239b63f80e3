// NumberRange.h: where a number typed on the command line, in a script or in a key file must lie, and
// the one reader of such numbers, which checks the range before anything converts the number.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct NumberRange {
    static constexpr double noLimit = std::numeric_limits<double>::max();

    double min { 0 };
    double max { noLimit }; // Inclusive, like min.
    bool whole { false }; // Only whole numbers (counts, ids, seeds).

    // The number that the whole text spells ("12", "-0.5", "+3", "1e3") when it lies in the range
    // and is whole where asked; none for an empty text, blanks or other characters around it,
    // infinities, NaN, and numbers out of range (or beyond a double's).
    std::optional<double> read(std::string_view text) const;
    // How an error message names the range: "a whole number of frames from 0 to 5184000",
    // "a number of seconds, 0 or more". The unit may be empty.
    std::string describe(std::string_view unit) const;
};

} // namespace app
