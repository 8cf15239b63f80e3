/*
 * Translates between Key values and their names through one table indexed by the enum's value.
 */
#include "platform/core/Key.h"

#include <array>

namespace platform {

namespace {

// The order must match Key entry for entry: Digit0 is 27, so names[27] is "0". A key inserted in
// only one of the two lists would shift the names after it.
constexpr std::array<std::string_view, keyCount> names {
    "Unknown",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "Space",
    "Return",
    "Escape",
    "Backspace",
    "Tab",
    "Left",
    "Right",
    "Up",
    "Down",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
};

} // namespace

Key keyFromName(std::string_view name)
{
    // Starts at 1 because "Unknown" ends in Key::Unknown anyway. The match is exact, so "a" finds
    // nothing.
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<Key>(i);
    }
    return Key::Unknown;
}

std::string_view keyName(Key key)
{
    auto i = static_cast<std::size_t>(key);
    return i < names.size() ? names[i] : names[0];
}

} // namespace platform
