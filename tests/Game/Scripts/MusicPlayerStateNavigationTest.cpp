// The home screen's song navigation: the song end by mode, previous/next, song tiles, seeking and
// the mode toggles, with the first-launch unlocks (55 and 56) where they matter.
#include "tests/Game/Scripts/HomeFixture.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using hometest::ChartNote;
using hometest::chartOf;
using hometest::HomeFixture;
using hometest::LevelLogs;

namespace {

// Plays the home screen through HomeFixture and checks which song comes next, what is announced
// and logged, and where the playback position and chart state end up. Most tests are tables: each
// case gets a new fixture, sets the unlocked songs and modes, performs one action and compares the
// outcome. The current song and the three modes live in static GameParameter fields shared with
// the home state, so tests set or read them there directly. Unlocked songs and clip lengths are
// filled in before start().
struct Modes {
    bool suffle { false };
    bool loopOne { false };
    bool loopAlbum { false };
};

// Goes through the toggle handlers and sets all three modes, the false ones too, so nothing is
// left over from an earlier setting.
void setModes(MusicPlayerState& home, Modes modes)
{
    home.OnSuffleChange(modes.suffle);
    home.OnLoopOneChange(modes.loopOne);
    home.OnLoopAlbumChange(modes.loopAlbum);
}

// The values follow the member order of Modes: shuffle, repeat one, repeat album.
constexpr Modes plain {};
constexpr Modes shuffle { true, false, false };
constexpr Modes album { false, false, true };
constexpr Modes shuffleAlbum { true, false, true };
constexpr Modes everything { true, true, true };

} // namespace

TEST(MusicPlayerStateNavigation, SongEndFollowsTheModesOverUnlockedSongs)
{
    struct Case {
        char const* name;
        Modes modes;
        std::set<int> unlocked;
        int current;
        int next; // The current one again: it restarts.
    };
    // The sets are chosen so that one answer is possible. Album shuffle with 0 and 2 unlocked must
    // give 0, because 2 ends that album and is left out of the draw. In the album walk 7 is
    // followed by 3, and an unlocked 8 is not reached from 7, since it belongs to another album.
    Case const cases[] = {
        { "first launch: 55 goes on to 56", plain, { 55, 56 }, 55, 56 },
        { "first launch: 56 wraps over the locked songs to 55", plain, { 55, 56 }, 56, 55 },
        { "first launch shuffle from 55: 56 is never drawn, 55 restarts", shuffle, { 55, 56 }, 55, 55 },
        { "first launch shuffle from 56 draws 55", shuffle, { 55, 56 }, 56, 55 },
        { "shuffle never draws the current song", shuffle, { 3, 56 }, 3, 3 },
        { "album walk wraps from its last song to its first", album, { 3, 4, 7, 55, 56 }, 7, 3 },
        { "album walk passes over locked songs", album, { 5, 7, 55 }, 7, 5 },
        { "album walk with nothing else unlocked restarts", album, { 7, 8, 55 }, 7, 7 },
        { "album shuffle never draws the album's last song", shuffleAlbum, { 1, 2, 55 }, 2, 1 },
        { "album shuffle may draw the current song", shuffleAlbum, { 0, 2, 55 }, 0, 0 },
        { "album shuffle with only the last song restarts", shuffleAlbum, { 2, 55 }, 2, 2 },
        { "one-song album shuffle draws its only song", shuffleAlbum, { 33, 34, 55 }, 33, 33 },
        { "repeat-one wins over shuffle and album", everything, { 3, 4, 5, 55, 56 }, 4, 4 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected song must come out whatever the random sequence, so several seeds are
        // tried, and an excluded song that could be drawn has more chances to show up.
        for (int seed = 0; seed < 5; ++seed) {
            HomeFixture f;
            f.unlocked = c.unlocked;
            f.start();
            // Seeded after start(), so no draw made during start-up can shift the sequence used at
            // the song end.
            platform::Random::seed(seed);
            // Assigned directly instead of through a navigation handler, which would add its own
            // signals and logs to the ones checked below.
            GameParameter::songId = c.current;
            setModes(*f.home, c.modes);
            f.home->PlayMusic();
            // Moves the song well past 0.2 seconds, so the position check below can tell a
            // restarted source from one left where it was.
            f.engine().stepSeconds(1);
            f.endSong();
            EXPECT_EQ(GameParameter::songId, c.next);
            EXPECT_TRUE(f.source->isPlaying());
            EXPECT_LT(f.source->time(), 0.2);
            EXPECT_EQ(f.source->clip()->name(), "Music/" + hometest::songName(c.next));
            // The next song's start log comes before the ended song's finish log.
            LevelLogs const expected { { c.current, "start" }, { c.next, "start" }, { c.current, "finish" } };
            EXPECT_EQ(f.levelLogs(), expected);
            // A restart of the same song is not announced, while a change is announced exactly
            // once. This differs from the previous and next buttons, which announce even when they
            // land on the current song.
            if (c.next == c.current)
                EXPECT_TRUE(f.songSignals.empty());
            else
                EXPECT_EQ(f.songSignals, (std::vector<std::pair<int, bool>> { { c.next, true } }));
        }
    }
}

TEST(MusicPlayerStateNavigation, RestartReArmsTheChartAndThePose)
{
    HomeFixture f;
    f.offset = 120;
    f.charts[55] = chartOf({ { 500, 1, 0, true } });
    f.start();
    // Repeat one makes the song end restart the same song, which is the path under test.
    f.home->OnLoopOneChange(true);
    f.home->PlayMusic();
    f.engine().stepSeconds(1);
    // Set by hand so that finding it false afterwards proves the restart cleared it.
    f.home->evented = true;
    f.endSong();
    EXPECT_FALSE(f.home->evented);
    EXPECT_EQ(f.home->noteIndex, 0);
    // Chart time is in milliseconds and includes the song's offset, so a song back at position 0
    // reads about 120. The tolerance leaves room for a couple of frames.
    EXPECT_NEAR(f.home->time, 120, 40);
}

TEST(MusicPlayerStateNavigation, PreviousAndNextStepOverLockedSongs)
{
    struct Case {
        char const* name;
        Modes modes;
        std::set<int> unlocked;
        int current;
        // Either -1 for previous or 1 for next.
        int step;
        int expected;
    };
    // Song ids run from 0 to 56 and wrap at both ends. From 0 with only 0, 54 and 55 unlocked, a
    // step back reaches 56, finds it locked and goes on to 55. With shuffle on, the direction does
    // not matter and a draw is made instead, with the same exclusions as at the song end.
    Case const cases[] = {
        { "previous from 0 goes to 56", plain, { 0, 55, 56 }, 0, -1, 56 },
        { "previous from 0 goes further back over locked songs", plain, { 0, 54, 55 }, 0, -1, 55 },
        { "next from 56 goes to 0", plain, { 0, 55, 56 }, 56, 1, 0 },
        { "next from 56 goes on over locked songs", plain, { 2, 55, 56 }, 56, 1, 2 },
        { "first launch: next from 55 is 56", plain, { 55, 56 }, 55, 1, 56 },
        { "first launch: previous from 55 wraps to 56", plain, { 55, 56 }, 55, -1, 56 },
        { "the only unlocked song is selected again", plain, { 55 }, 55, 1, 55 },
        { "repeat modes play no part", { false, true, true }, { 10, 11, 55 }, 10, -1, 55 },
        { "first launch shuffle from 55 re-selects 55", shuffle, { 55, 56 }, 55, 1, 55 },
        { "first launch shuffle from 56 draws 55", shuffle, { 55, 56 }, 56, -1, 55 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        HomeFixture f;
        f.unlocked = c.unlocked;
        f.start();
        GameParameter::songId = c.current;
        setModes(*f.home, c.modes);
        f.home->OnChangeSongClick(c.step);
        EXPECT_EQ(GameParameter::songId, c.expected);
        EXPECT_EQ(f.songLabel->text(), hometest::songName(c.expected));
        // Announced with the old song still current, also when it is the same one.
        EXPECT_EQ(f.songSignals, (std::vector<std::pair<int, bool>> { { c.expected, true } }));
        // Listeners run before the id is replaced, so one that reads GameParameter::songId still
        // sees the song being left and must take the new id from the signal.
        EXPECT_EQ(f.songIdAtSignal, std::vector<int> { c.current });
    }
}

TEST(MusicPlayerStateNavigation, StepWhilePausedMakesReadyAndPlayStartsWithoutALog)
{
    HomeFixture f;
    // The slider maximum checked after the step has to match this length, which shows it was taken
    // from the new clip.
    f.clipSeconds[56] = 40;
    f.charts[56] = chartOf({ { 100, 0, 0, true } });
    f.start();
    f.home->PlayMusic();
    f.engine().stepSeconds(2);
    f.home->PauseMusic();
    // A non-zero index, so that the 0 below shows the step reset the chart.
    f.home->noteIndex = 7;
    f.home->OnChangeSongClick(1);
    EXPECT_EQ(f.source->clip()->name(), "Music/Song 56");
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_FLOAT_EQ(f.source->time(), 0);
    EXPECT_FLOAT_EQ(f.slider->maxValue(), 40);
    EXPECT_EQ(f.home->noteIndex, 0);

    f.home->PlayMusic();
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_EQ(f.home->NC, 1);
    f.engine().stepSeconds(0.3);
    EXPECT_NEAR(f.source->time(), 0.3, 0.05);
    EXPECT_EQ(f.player->getInteger("direct"), 1);
    // Song 56 was made ready while paused, and playing it counts as resuming, so the only log is
    // still the one from song 55.
    EXPECT_EQ(f.levelLogs(), (LevelLogs { { 55, "start" } }));

    // While playing, a step starts the new song with its start log.
    f.home->OnChangeSongClick(-1);
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_EQ(f.source->clip()->name(), "Music/Song 55");
    EXPECT_EQ(f.levelLogs(), (LevelLogs { { 55, "start" }, { 55, "start" } }));
}

TEST(MusicPlayerStateNavigation, SongTilePlaysWithoutASignalWhateverTheShuffle)
{
    HomeFixture f;
    f.start();
    // Shuffle is on to show that a tile goes straight to its song without a draw.
    f.home->OnSuffleChange(true);
    f.home->OnChangeSongIgnoreSuffle(9);
    EXPECT_EQ(GameParameter::songId, 9);
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_EQ(f.songLabel->text(), "Song 9");
    EXPECT_EQ(f.albumLabel->text(), GameParameter::listAlbum[2]);
    EXPECT_TRUE(f.songSignals.empty());
    EXPECT_EQ(f.levelLogs(), (LevelLogs { { 9, "start" } }));
    // A tile naming no song is refused.
    f.home->OnChangeSongIgnoreSuffle(57);
    EXPECT_EQ(GameParameter::songId, 9);
    EXPECT_TRUE(f.sdk.log().contains(platform::LogLevel::Error, "no song 57"));
}

TEST(MusicPlayerStateNavigation, SkipClampsAndResyncsTheChart)
{
    struct Case {
        char const* name;
        float seconds;
        float position;
    };
    // Positions start from 3 seconds: 3 + 5 gives 8, 3 - 1 gives 2, 3 - 10 is held at 0, and 3 +
    // 100 is held just short of the 30-second end.
    Case const cases[] = {
        { "back past the start", -10, 0 },
        { "forward", 5, 8 },
        { "back", -1, 2 },
        { "past the end", 100, 29.99f },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        HomeFixture f;
        f.offset = 300;
        f.start();
        f.home->PlayMusic();
        // Paused so that the position stays put between the skip and the checks.
        f.home->PauseMusic();
        f.source->setTime(3);
        f.home->noteIndex = 4;
        f.home->evented = true;
        f.home->Skip(c.seconds);
        EXPECT_NEAR(f.source->time(), c.position, 0.002);
        // The chart clock follows the position after clamping: 8 seconds with an offset of 300
        // gives 8300.
        EXPECT_NEAR(f.home->time, c.position * 1000 + 300, 2);
        EXPECT_EQ(f.home->noteIndex, 0);
        // Unlike a restart, a skip leaves this flag alone.
        EXPECT_TRUE(f.home->evented);
    }
}

TEST(MusicPlayerStateNavigation, SongWithinHalfASecondOfItsEndEndsAtTheNextFixedStep)
{
    struct Case {
        char const* name;
        float clipSeconds;
        float skip;
        double frozenSeconds; // Real seconds at time scale 0 (no fixed steps) before the two frames.
        int songAfter;
    };
    // The limit is half a second: 29.6 of 30 leaves 0.4 and moves on to 56, while 29.4 leaves 0.6
    // and stays on 55. In the frozen cases 28 + 3 runs past the end, but 20 + 3 does not.
    Case const cases[] = {
        { "a seek to 0.4 s before the end", 30, 29.6f, 0, 56 },
        { "a seek to 0.6 s before the end", 30, 29.4f, 0, 55 },
        { "a clip shorter than half a second", 0.4f, 0, 0, 56 },
        // The clip runs out within the frame, before any fixed step sees it playing near its end.
        { "a seek past the end", 30, 100, 0, 56 },
        // The music plays on while no fixed step runs: the next one finds the source stopped.
        { "the clip runs out at time scale 0", 30, 28, 3, 56 },
        { "time scale 0 short of the end", 30, 20, 3, 55 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        HomeFixture f;
        f.clipSeconds[55] = c.clipSeconds;
        f.start();
        f.home->PlayMusic();
        f.home->Skip(c.skip);
        if (c.frozenSeconds > 0) {
            f.engine().stepFrames(1); // A fixed step sees it playing.
            f.freezeChartClock();
            f.engine().stepSeconds(c.frozenSeconds);
            // The clip may already have run out here, yet the song has not changed, because the
            // end is only noticed in a fixed step.
            EXPECT_EQ(GameParameter::songId, 55);
            // Lets fixed steps run again, so the frames below can notice the end.
            platform::Time::setTimeScale(1);
        }
        f.engine().stepFrames(2);
        EXPECT_EQ(GameParameter::songId, c.songAfter);
    }
}

TEST(MusicPlayerStateNavigation, TogglesSetTheModesAndColourTheirLabels)
{
    HomeFixture f;
    f.start();
    using Toggle = void (MusicPlayerState::*)(bool);
    struct Case {
        char const* name;
        Toggle toggle;
        // Points at the static mode the handler should write, so each case also proves that its
        // handler is wired to the right one.
        bool* mode;
        int index;
    };
    Case const cases[] = {
        { "shuffle", &MusicPlayerState::OnSuffleChange, &GameParameter::suffle, 0 },
        { "repeat one", &MusicPlayerState::OnLoopOneChange, &GameParameter::loopOne, 1 },
        { "repeat album", &MusicPlayerState::OnLoopAlbumChange, &GameParameter::loopAlbum, 2 },
    };
    platform::Color const cyan { 0, 1, 1, 1 };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // An enlarged scale is set first because only switching off restores it: it stays at 1.2
        // after true and returns to 1 after false.
        f.toggles[c.index]->setLocalScale({ 1.2f, 1.2f, 1.2f });
        (f.home->*c.toggle)(true);
        EXPECT_TRUE(*c.mode);
        EXPECT_EQ(f.toggleLabels[c.index]->color(), cyan);
        EXPECT_FLOAT_EQ(f.toggles[c.index]->localScale().x, 1.2f);
        (f.home->*c.toggle)(false);
        EXPECT_FALSE(*c.mode);
        EXPECT_EQ(f.toggleLabels[c.index]->color(), platform::Color::white());
        EXPECT_FLOAT_EQ(f.toggles[c.index]->localScale().x, 1);
    }
}
