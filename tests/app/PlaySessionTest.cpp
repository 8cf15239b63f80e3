// rhythm play through its library code: the game booted from its boot scene, a round entered as a
// song tile's play button does, played by the bot on the virtual clock.
#include "app/PlaySession.h"
#include "Game/Scripts/PlayState.h"
#include "app/GameBoot.h"
#include "platform/core/Component.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

constexpr int songCount = 57;

// The game as `rhythm` boots it, on one engine for several rounds in a row.
class Game {
public:
    Game() { app::GameBoot::start(m_harness.engine()); }

    // Plays one round to its end and leaves it, as the win or lose panel's button does.
    app::PlayOutcome play(int song, app::RoundBot::Options bot = {})
    {
        app::PlaySession session(song, std::move(bot));
        for (int frame = 0; frame < 60 * 60 * 10 && !session.step(m_harness.engine()); ++frame) {
            m_harness.stepFrames(1);
            app::GameBoot::settleWorkers(m_harness.engine());
        }
        if (auto* round = platform::Component::findObjectOfType<PlayState>(platform::IncludeInactive::Yes))
            if (round->ended())
                round->ExitClick();
        m_harness.stepFrames(2);
        return session.outcome();
    }

    support::EngineHarness& harness() { return m_harness; }

private:
    support::EngineHarness m_harness;
};

int taps(app::PlayOutcome const& outcome)
{
    auto const& grades = outcome.record.grades;
    return grades[0] + grades[1] + grades[2] + grades[3];
}

class EverySong : public testing::TestWithParam<int> { };

} // namespace

// Rounds one after another on one engine: each also starts clean after the one before.
TEST_P(EverySong, TheBotWinsWithEveryPressGradedZero)
{
    Game game;
    int const first = GetParam();
    for (int song = first; song < std::min(first + 8, songCount); ++song) {
        SCOPED_TRACE(song);
        auto outcome = game.play(song);
        ASSERT_TRUE(outcome.entered);
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.record.result, RoundRecord::Result::Won);
        EXPECT_GT(outcome.record.grades[0], 0);
        EXPECT_EQ(outcome.record.grades[0], taps(outcome));
        EXPECT_EQ(outcome.record.misses, 0);
        EXPECT_EQ(outcome.record.emptyPresses, 0);
        auto const& holds = outcome.record.holds;
        EXPECT_EQ(holds[1] + holds[2] + holds[3], 0);
    }
    EXPECT_EQ(game.harness().log().count(platform::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Songs, EverySong, testing::Values(0, 8, 16, 24, 32, 40, 48, 56));

TEST(PlaySession, ReportsTheRoundsTimeline)
{
    Game game;
    auto outcome = game.play(55);
    auto json = outcome.toJson();
    EXPECT_EQ(json["song"], 55);
    EXPECT_EQ(json["result"], "won");
    auto const& timeline = json["timeline"];
    for (int count = 0; count < 4; ++count)
        EXPECT_NEAR(timeline["countdown"][count].get<double>(), count + 1, 0.02);
    EXPECT_NEAR(timeline["spawnStart"].get<double>(), 5, 0.02);
    EXPECT_NEAR(timeline["musicStart"].get<double>(), 6.52, 0.03);
    for (char const* key : { "grades", "misses", "emptyPresses", "holds", "health" })
        EXPECT_TRUE(json.contains(key)) << key;
    EXPECT_EQ(json["grades"].size(), 4u);
}

TEST(PlaySession, TimingErrorsAndSkippedNotesShowInTheOutcome)
{
    Game game;
    struct Case {
        char const* name;
        double errorMs;
        double skip;
    };
    constexpr Case cases[] {
        // Aimed at the middle of a grade's band: a press lands within a frame's scroll of it.
        { "57 ms late: grade 1", 57, 0 },
        { "94 ms early: grade 2", -94, 0 },
        { "half the notes skipped", 0, 0.5 },
    };
    auto perfect = game.play(56);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        app::RoundBot::Options bot;
        bot.timingErrorMs = c.errorMs;
        bot.skipShare = c.skip;
        auto outcome = game.play(56, bot);
        ASSERT_TRUE(outcome.entered);
        auto const& grades = outcome.record.grades;
        if (c.errorMs > 0) {
            EXPECT_EQ(grades[1], taps(perfect));
        }
        if (c.errorMs < 0) {
            EXPECT_EQ(grades[2], taps(perfect));
        }
        if (c.skip > 0) {
            int const all = taps(perfect);
            EXPECT_NEAR(outcome.record.misses, all / 2.0, all / 5.0);
            EXPECT_EQ(taps(outcome) + outcome.record.misses, all);
        }
    }
}

TEST(PlaySession, ReplaysAKeyFile)
{
    Game game;
    // Space during the countdown: the round ends as won before any note or the music.
    auto keys = app::RoundBot::parseKeys("2 down Space\n2.1 up Space\n");
    ASSERT_TRUE(keys.ok());
    app::RoundBot::Options bot;
    bot.keys = *keys;
    auto outcome = game.play(55, bot);
    EXPECT_EQ(outcome.record.result, RoundRecord::Result::Won);
    EXPECT_FALSE(outcome.record.spawnStart.has_value());
    EXPECT_FALSE(outcome.record.musicStart.has_value());
    EXPECT_NEAR(*outcome.record.endTime, 2.1, 0.05);

    // Nobody pressing: every note is missed and the round is lost.
    bot.keys = std::vector<app::TimedKey> {};
    outcome = game.play(55, bot);
    EXPECT_EQ(outcome.record.result, RoundRecord::Result::Lost);
    EXPECT_EQ(taps(outcome), 0);
    EXPECT_GT(outcome.record.misses, 0);
}

TEST(PlaySession, ReadsThePlayOptionsWithinTheirRanges)
{
    auto read = [](std::vector<std::string> args) {
        args.insert(args.begin(), "play");
        auto line = app::CommandLine::parse(args, app::CommandLine::commandValueOptions());
        EXPECT_TRUE(line.ok());
        return app::PlaySession::readOptions(line.value());
    };
    auto options
        = read({ "--song", "12", "--timing-error", "-30", "--skip", "0.25", "--seed", "4294967295" });
    ASSERT_TRUE(options.ok()) << options.error().message;
    EXPECT_EQ(options->song, 12);
    EXPECT_EQ(options->bot.timingErrorMs, -30);
    EXPECT_EQ(options->bot.skipShare, 0.25);
    EXPECT_EQ(options->bot.seed, 4294967295u);
    auto defaults = read({});
    ASSERT_TRUE(defaults.ok());
    EXPECT_EQ(defaults->song, 55);
    EXPECT_EQ(defaults->bot.seed, 1u);

    // Each refusal names its option; rhythm play then exits 2, a bad command line.
    struct Case {
        char const* option;
        char const* value;
    };
    Case const refused[] = {
        { "--song", "999" },
        { "--song", "57" },
        { "--song", "1e300" },
        { "--song", "-1" },
        { "--song", "2.5" },
        { "--seed", "1e10" },
        { "--seed", "4294967296" },
        { "--timing-error", "1e300" },
        { "--timing-error", "-inf" },
        { "--skip", "nan" },
        { "--skip", "1.5" },
    };
    for (auto const& c : refused) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        auto bad = read({ c.option, c.value });
        ASSERT_FALSE(bad.ok());
        EXPECT_EQ(bad.error().message.rfind(c.option, 0), 0u) << bad.error().message;
    }
}
