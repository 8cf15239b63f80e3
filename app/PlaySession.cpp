/*
 * Drives one round from boot to result, one call of step per frame. While booting, step keeps
 * trying enter, which waits for the home screen, starts the song and fixes the start time and time
 * limit. While playing, it samples health and lets the bot act until the round ends or the limit
 * passes, when finish copies the round's record into the outcome. The outcome is then turned into
 * JSON or text. Failures are logged and end the session in the same Done phase, so the outcome's
 * flags tell the cases apart.
 */
#include "app/PlaySession.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "Game/Scripts/PlayGame/NoteSpawnMediator.h"
#include "Game/Scripts/PlayState.h"
#include "app/NumberRange.h"
#include "content/pack/Catalogue.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SignalHub.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/graph/StateGraph.h"
#include "platform/media/AudioClip.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace app {

namespace {

nlohmann::json optionalSeconds(std::optional<double> const& seconds)
{
    if (!seconds)
        return nullptr;
    return std::round(*seconds * 1000) / 1000;
}

PlayState* findRound()
{
    return platform::Component::findObjectOfType<PlayState>(platform::IncludeInactive::Yes);
}

} // namespace

platform::Result<PlayOptions> PlaySession::readOptions(CommandLine const& line)
{
    struct Option {
        char const* name;
        NumberRange range;
        char const* unit; // As the refusal names it; may be empty.
        // Points at a local or straight into the options being built, so the table is only good
        // inside this function.
        double* value;
    };
    double song = 55;
    double seed = 1;
    PlayOptions options;
    // NOTE: a press later or earlier than a minute is no timing error any round could judge.
    Option const numbers[] = {
        { "--song", { 0, content::Catalogue::songCount - 1, true }, "", &song },
        { "--timing-error", { -60000, 60000 }, "milliseconds", &options.bot.timingErrorMs },
        { "--skip", { 0, 1 }, "", &options.bot.skipShare },
        { "--seed", { 0, std::numeric_limits<std::uint32_t>::max(), true }, "", &seed },
    };
    for (auto const& option : numbers) {
        auto text = line.extraOption(option.name);
        // An option that was not given keeps the default already in its target.
        if (!text)
            continue;
        auto value = option.range.read(*text);
        if (!value)
            return platform::fail(
                std::string(option.name) + " needs " + option.range.describe(option.unit) + ".");
        *option.value = *value;
    }
    // Converted only after the loop, when both values are known to be whole and within the target
    // type's range.
    options.song = static_cast<int>(song);
    options.bot.seed = static_cast<std::uint32_t>(seed);
    return options;
}

PlaySession::PlaySession(int song, RoundBot::Options bot)
    : m_song(song)
    , m_bot(std::move(bot))
{
    m_outcome.song = song;
}

bool PlaySession::step(platform::Engine& engine)
{
    switch (m_phase) {
    case Phase::Booting:
        // The frame that enters the round returns false without a bot step; the bot first acts on
        // the next call.
        if (enter(engine)) {
            // enter also returns false after a failure it has logged and marked Done. Testing the
            // phase again keeps such a failure from being reported a second time as a timeout.
            m_phase = Phase::Playing;
        } else if (m_phase == Phase::Booting && engine.time().unscaledTime() > bootSeconds) {
            platform::Log::error("rhythm play: the home screen did not come up within "
                + std::to_string(static_cast<int>(bootSeconds)) + " s; no round was played.");
            m_phase = Phase::Done;
        }
        return m_phase == Phase::Done;
    case Phase::Playing:
        break;
    case Phase::Done:
        return true;
    }
    // The round belongs to the game and may be destroyed between frames, so the reference is
    // looked up afresh on each call. On this path finish is not run, and the outcome keeps its
    // health samples but gets no record.
    PlayState* round = m_round.get();
    if (!round) {
        platform::Log::error("rhythm play: the round is gone.");
        m_phase = Phase::Done;
        return true;
    }
    double const seconds = platform::Time::time() - m_roundStart;
    // The list's size is the next second due: the first sample is taken at once, the second from
    // 1.0 s on. At most one is added per frame, and sampling before the end check lets the last
    // frame count.
    if (seconds >= m_outcome.healthBySecond.size())
        m_outcome.healthBySecond.push_back(round->record().health);
    if (round->ended() || seconds > m_limit) {
        finish(*round);
        return true;
    }
    m_bot.step(engine, *round, seconds);
    return false;
}

// False means either "not yet" or "failed"; only a failure moves the phase to Done, and otherwise
// step calls again next frame.
bool PlaySession::enter(platform::Engine& engine)
{
    auto& home = MusicPlayerState::instance;
    if (!home.alive() || !home->stateGraph() || !home->stateGraph()->started())
        return false;
    // The constructor takes any number, so it is checked here against the songs actually loaded
    // before it is used as an index.
    if (m_song < 0 || m_song >= static_cast<int>(home->songDatas.size())) {
        platform::Log::error("rhythm play: there is no song " + std::to_string(m_song)
            + "; the songs are 0 to " + std::to_string(home->songDatas.size() - 1) + ".");
        m_phase = Phase::Done;
        return false;
    }
    auto const& song = home->songDatas[static_cast<std::size_t>(m_song)];
    m_outcome.songName = song.name;
    // Stays 0 when the clip cannot be loaded, which only shortens the time limit.
    float length = 0;
    if (auto clip = engine.resources().load<platform::AudioClip>("Music/" + song.name))
        length = clip->length();
    // As a song tile's play button does it.
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(m_song, false);
    home->OnPlayGameClick(m_song);
    // The round is looked for right after the click and there is no second try, so the click must
    // have changed the state by the time it returns.
    PlayState* round = findRound();
    if (!round || home->stateGraph()->currentStateName() != "PlayState") {
        platform::Log::error("rhythm play: the round did not begin.");
        m_phase = Phase::Done;
        return false;
    }
    m_round = *round;
    m_outcome.entered = true;
    m_roundStart = platform::Time::time();
    // In seconds, with the lead time converted from milliseconds: a lead of 2000 and a song of 100
    // s give 5 + 2 + 100 + 30 = 137.
    m_limit = 5 + NoteSpawnMediator::LeadTime() / 1000 + length + graceSeconds;
    return true;
}

// Also runs when the limit has passed, in which case finished stays false and the record is that
// of a round still going.
void PlaySession::finish(PlayState const& round)
{
    m_outcome.record = round.record();
    m_outcome.finished = round.ended();
    m_outcome.roundSeconds = platform::Time::time() - m_roundStart;
    m_phase = Phase::Done;
}

// Anything not won is reported as "lost", including a round cut off by the limit; "finished" shows
// whether it really ended.
nlohmann::json PlayOutcome::toJson() const
{
    auto counts = [](std::array<int, 4> const& values) { return nlohmann::json(values); };
    // Widened to double before rounding, so that a float 0.7 is written as 0.7 and not as
    // 0.699999988.
    auto rounded = [](float value) { return std::round(static_cast<double>(value) * 1000) / 1000; };
    nlohmann::json health = nlohmann::json::array();
    for (float value : healthBySecond)
        health.push_back(rounded(value));
    nlohmann::json countdown = nlohmann::json::array();
    for (auto const& count : record.countdown)
        countdown.push_back(optionalSeconds(count));
    return nlohmann::json {
        { "song", song },
        { "name", songName },
        { "result", won() ? "won" : "lost" },
        { "finished", finished },
        { "grades", counts(record.grades) },
        { "misses", record.misses },
        { "emptyPresses", record.emptyPresses },
        { "holds", counts(record.holds) },
        { "health", rounded(record.health) },
        { "healthBySecond", health },
        { "roundSeconds", std::round(roundSeconds * 1000) / 1000 },
        { "timeline",
            {
                { "countdown", countdown },
                { "spawnStart", optionalSeconds(record.spawnStart) },
                { "musicStart", optionalSeconds(record.musicStart) },
                { "end", optionalSeconds(record.endTime) },
            } },
    };
}

std::string PlayOutcome::toText() const
{
    // snprintf cuts an overlong song name to fit this buffer, which is reused for the health
    // samples once its text has been copied out.
    char text[512];
    if (!entered) {
        std::snprintf(text, sizeof text, "song %d: no round was played (see the log)\n", song);
        return text;
    }
    std::snprintf(text, sizeof text,
        "song %d \"%s\": %s%s after %.2f s\n"
        "grades 0-3: %d %d %d %d; misses %d; empty presses %d; holds (best first): %d %d %d %d; health "
        "%.2f\n",
        song, songName.c_str(), won() ? "won" : "lost", finished ? "" : " (did not end)", roundSeconds,
        record.grades[0], record.grades[1], record.grades[2], record.grades[3], record.misses,
        record.emptyPresses, record.holds[0], record.holds[1], record.holds[2], record.holds[3],
        record.health);
    std::string out = text;
    out += "health by second:";
    for (std::size_t second = 0; second < healthBySecond.size(); ++second)
        if (second % 5 == 0) {
            std::snprintf(text, sizeof text, " %zu:%.2f", second, healthBySecond[second]);
            out += text;
        }
    out += '\n';
    return out;
}

} // namespace app
