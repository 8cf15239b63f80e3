// AudioList.h: the sound keys callers pass to Umbo::Audio::Play, one per opponent and lane.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The opponent characters in catalogue order. This one list names the opponents everywhere:
// the game's catalogue, the character templates, the icons and the voice keys below.
#define UMBO_OPPONENTS(X) \
    X(Bramble)            \
    X(Cinder)             \
    X(Dusk)               \
    X(Ember)              \
    X(Fable)              \
    X(Gale)               \
    X(Harrow)             \
    X(Iris)               \
    X(Jinx)               \
    X(Kestrel)            \
    X(Lumen)              \
    X(Marrow)             \
    X(Nettle)             \
    X(Onyx)               \
    X(Pike)               \
    X(Quill)              \
    X(Rook)               \
    X(Sable)              \
    X(Thistle)            \
    X(Umber)              \
    X(Vesper)             \
    X(Wren)               \
    X(Yarrow)             \
    X(Zephyr)             \
    X(Alder)              \
    X(Basil)              \
    X(Cobalt)             \
    X(Drift)              \
    X(Echo)               \
    X(Flint)              \
    X(Grove)              \
    X(Hollow)             \
    X(Ivy)                \
    X(Juniper)            \
    X(Knoll)              \
    X(Lark)

namespace Umbo {

// Value = opponent index × 4 + lane (0 left, 1 down, 2 up, 3 right).
enum class AudioList : int {
#define UMBO_AUDIO_KEYS(name) name##Left, name##Down, name##Up, name##Right,
    UMBO_OPPONENTS(UMBO_AUDIO_KEYS)
#undef UMBO_AUDIO_KEYS
};

inline constexpr int opponentCount = 36;
inline constexpr int audioListCount = opponentCount * 4;

// Opponent names in catalogue order.
inline constexpr std::array<std::string_view, opponentCount> opponentNames {
#define UMBO_OPPONENT_NAME(name) #name,
    UMBO_OPPONENTS(UMBO_OPPONENT_NAME)
#undef UMBO_OPPONENT_NAME
};

inline constexpr std::array<std::string_view, 4> laneWords { "Left", "Down", "Up", "Right" };

// The exact name of a key, as registry entries spell it ("BrambleLeft").
inline std::string audioListName(AudioList key)
{
    int value = static_cast<int>(key);
    if (value < 0 || value >= audioListCount)
        return std::to_string(value);
    return std::string(opponentNames[value / 4]) + std::string(laneWords[value % 4]);
}

} // namespace Umbo
