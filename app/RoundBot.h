// RoundBot.h: plays a round through the keyboard: presses each player note's lane key as the note
// reaches the hit line, holds long notes for their hold duration, or replays a file of timed keys.
#pragma once

#include "platform/core/Key.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Result.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

class PlayState;

namespace app {

// One key event of a key file: seconds of game time since the round began.
struct TimedKey {
    double seconds { 0 };
    platform::Key key { platform::Key::Unknown };
    bool down { true };
};

class RoundBot {
public:
    struct Options {
        double timingErrorMs { 0 }; // Positive: late; negative: early.
        double skipShare { 0 }; // 0-1: share of player notes left unpressed.
        std::uint32_t seed { 1 };
        // Replayed instead of the bot's own presses when set.
        std::optional<std::vector<TimedKey>> keys;
    };

    explicit RoundBot(Options options);

    // Called once after every frame while the round runs: queues the key events of the next frame.
    void step(platform::Engine& engine, PlayState& round, double roundSeconds);

    // "seconds down|up key" per line; '#' starts a comment. Keys by their names: A, Left, Space...
    [[nodiscard]] static platform::Result<std::vector<TimedKey>> parseKeys(std::string const& text);

private:
    struct Hold {
        double releaseAt { 0 };
        platform::Key key { platform::Key::Unknown };
    };
    struct Seen {
        bool skipped { false };
        bool pressed { false };
        float y { -1e30f }; // Local y when last seen.
    };

    void replay(platform::Engine& engine, double roundSeconds);
    void play(platform::Engine& engine, PlayState& round, double roundSeconds);
    static void send(platform::Engine& engine, platform::Key key, bool down);

    Options m_options;
    std::mt19937 m_random;
    std::size_t m_nextKey { 0 };
    std::array<std::optional<Hold>, 4> m_holds {};
    std::array<bool, 4> m_tapDown {}; // Sent down last step: goes up this step.
    std::map<std::uint64_t, Seen> m_seen; // By note object, for the notes still queued.
};

} // namespace app
