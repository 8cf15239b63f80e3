// PlaySession.h: `rhythm play`: boots the game, enters the round of one song as a song tile's play
// button does, plays it with the bot and reports the outcome.
#pragma once

#include "Game/Scripts/RoundRecord.h"
#include "app/CommandLine.h"
#include "app/RoundBot.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace app {

struct PlayOutcome {
    int song { 0 };
    std::string songName;
    bool entered { false }; // The round began.
    bool finished { false }; // The round ended (won or lost) before the time limit.
    RoundRecord record;
    std::vector<float> healthBySecond; // Health at each whole second of the round.
    double roundSeconds { 0 };

    bool won() const { return record.result == RoundRecord::Result::Won; }
    nlohmann::json toJson() const;
    std::string toText() const;
};

// What rhythm play was asked for on its command line.
struct PlayOptions {
    int song { 55 };
    RoundBot::Options bot;
};

class PlaySession {
public:
    PlaySession(int song, RoundBot::Options bot);

    // Reads --song, --timing-error, --skip and --seed, each checked against its range before it is
    // converted; a refusal names the option. --keys is the caller's to read.
    [[nodiscard]] static platform::Result<PlayOptions> readOptions(CommandLine const& line);

    // Called after every frame from the boot scene on; true once the round has ended (or cannot
    // begin), and the outcome is final.
    bool step(platform::Engine& engine);
    PlayOutcome const& outcome() const { return m_outcome; }

    // Seconds of round after which a round that has not ended is given up: the song's length
    // and the countdown with a margin.
    static constexpr double graceSeconds = 30;
    // Seconds from start-up within which the boot scene must have handed over to the home screen.
    static constexpr double bootSeconds = 120;

private:
    enum class Phase { Booting, Playing, Done };

    bool enter(platform::Engine& engine);
    void finish(PlayState const& round);

    int m_song;
    RoundBot m_bot;
    platform::Ref<PlayState> m_round;
    Phase m_phase { Phase::Booting };
    PlayOutcome m_outcome;
    double m_roundStart { 0 };
    double m_limit { 0 };
};

} // namespace app
