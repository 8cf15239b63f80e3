// The home screen: playing and pausing with their level logs, the chart-driven singing, the special
// pose, tabs, focus, the hit effect and the advertisement manager's pause.
#include "tests/Game/Scripts/HomeFixture.h"

#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using hometest::ChartNote;
using hometest::chartOf;
using hometest::HomeFixture;
using hometest::LevelLogs;
using platform::LogLevel;

TEST(MusicPlayerState, WakeParsesChartsAndSelectsThePracticeTab)
{
    HomeFixture f;
    // Written out of time order and over both sides, to show that waking merges the two sections
    // and sorts them: 300, 600, 900. mustClick comes from the section, so the opponent's 300 has
    // it false.
    f.charts[55] = chartOf({ { 900, 1, 0, true }, { 300, 2, 0, false }, { 600, 3, 100, true } });
    f.charts[3] = "{ not json";
    f.start();

    ASSERT_EQ(MusicPlayerState::instance.get(), f.home);
    EXPECT_EQ(f.graph->currentStateName(), "TestCharState");
    EXPECT_FALSE(f.tabs[0]->interactable());
    EXPECT_TRUE(f.tabs[1]->interactable());
    EXPECT_TRUE(f.tabs[2]->interactable());
    auto const& notes = f.home->songDatas[55].listNotes;
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].time, 300);
    EXPECT_FALSE(notes[0].mustClick);
    EXPECT_EQ(notes[2].time, 900);
    // A damaged chart leaves its song without notes, with an error that names it.
    EXPECT_TRUE(f.home->songDatas[3].listNotes.empty());
    EXPECT_TRUE(f.sdk.log().contains(LogLevel::Error, "chart of song 3"));
    EXPECT_FALSE(f.home->effect.isSet());
}

TEST(MusicPlayerState, PlayStartsOnceAndResumesWhereItWasPaused)
{
    HomeFixture f;
    f.offset = 250;
    f.start();
    struct Counter {
        int count { 0 };
        void hear() { ++count; }
    } pauses;
    platform::SignalHub::get<OnPauseClick>().addListener(pauses, &Counter::hear);

    f.home->PlayMusic();
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_FALSE(f.play->gameObject().activeSelf());
    EXPECT_TRUE(f.pause->gameObject().activeSelf());
    EXPECT_FALSE(f.buttonGroup->activeSelf());
    EXPECT_FLOAT_EQ(f.slider->maxValue(), 30);
    EXPECT_FLOAT_EQ(f.home->time, 250);
    auto start = sdktest::traced(f.sdk.log(), "Hublo.CSLevelLog");
    ASSERT_EQ(start.size(), 1u);
    // This value depends on when the test runs, so it is removed before the exact comparison.
    start[0].erase("clientTime");
    EXPECT_EQ(start[0],
        nlohmann::json::parse(
            R"({"level":55,"difficulty":"start","duration":0,"status":"pass","where":""})"));

    f.engine().stepSeconds(2);
    f.home->PauseMusic();
    float const pausedAt = f.source->time();
    EXPECT_EQ(pauses.count, 1);
    EXPECT_TRUE(f.play->gameObject().activeSelf());
    EXPECT_FALSE(f.pause->gameObject().activeSelf());
    EXPECT_TRUE(f.buttonGroup->activeSelf());
    EXPECT_NEAR(f.slider->value(), pausedAt, 0.05);

    f.engine().stepSeconds(1);
    EXPECT_FLOAT_EQ(f.source->time(), pausedAt);
    f.home->PlayMusic();
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_FLOAT_EQ(f.source->time(), pausedAt);
    // The clock is recomputed from the position on resume: paused at 2 s with offset 250, it reads
    // 2250.
    EXPECT_FLOAT_EQ(f.home->time, pausedAt * 1000 + 250);
    EXPECT_EQ(f.levelLogs().size(), 1u);
    // Pressing play while playing changes nothing.
    f.home->PlayMusic();
    EXPECT_EQ(f.levelLogs().size(), 1u);
}

TEST(MusicPlayerState, ChartSingsOneNoteAFrameAndSkipsLateOnes)
{
    struct Case {
        char const* name;
        std::vector<ChartNote> notes;
        float clock;
        int playerDirect; // After the first frame.
        int enemyDirect;
        int noteIndex;
    };
    // Lateness is clock minus note time. 1499 - 1000 = 499 is still sung, 1500 - 1000 = 500 is
    // skipped, yet both move noteIndex to 1. A pose is lane + 1, so lane 2 shows as 3 and 0 means
    // idle.
    Case const cases[] = {
        { "a note 499 ms behind is acted on", { { 1000, 2, 0, true } }, 1499, 3, 0, 1 },
        { "a note 500 ms behind is skipped", { { 1000, 2, 0, true } }, 1500, 0, 0, 1 },
        { "a note not yet due waits", { { 1000, 2, 0, true } }, 999, 0, 0, 0 },
        { "an opponent note moves the opponent", { { 1000, 0, 0, false } }, 1000, 0, 1, 1 },
        { "two due notes: the first this frame", { { 1000, 0, 0, true }, { 1010, 3, 0, false } }, 1020, 1, 0,
            1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        HomeFixture f;
        f.charts[55] = chartOf(c.notes);
        f.start();
        f.home->PlayMusic();
        // Without this the frame's own delta would be added to the clock and could push 999 past
        // 1000 or 1499 past 1500, and the boundary cases would no longer test the boundary.
        f.freezeChartClock();
        // Comes after PlayMusic(), which sets the clock from the song position and would overwrite
        // it.
        f.home->time = c.clock;
        f.engine().stepFrames(1);
        EXPECT_EQ(f.player->getInteger("direct"), c.playerDirect);
        EXPECT_EQ(f.enemy->getInteger("direct"), c.enemyDirect);
        EXPECT_EQ(f.home->noteIndex, c.noteIndex);
    }

    SCOPED_TRACE("the second due note in the next frame");
    HomeFixture f;
    f.charts[55] = chartOf({ { 1000, 0, 0, true }, { 1010, 3, 0, false } });
    f.start();
    f.home->PlayMusic();
    f.freezeChartClock();
    f.home->time = 1020;
    // The first frame takes the player's note and the second the opponent's, by then 10 ms late:
    // lane 3 gives 4.
    f.engine().stepFrames(2);
    EXPECT_EQ(f.enemy->getInteger("direct"), 4);
    EXPECT_EQ(f.home->noteIndex, 2);
    EXPECT_EQ(f.home->NC, 2);
}

TEST(MusicPlayerState, PoseReturnsToIdleAfterTheSustainAndFourTenths)
{
    HomeFixture f;
    // A tap note, then a long note of 1 s on the player's side; an opponent tap on its own.
    f.charts[55] = chartOf({ { 100, 1, 0, true }, { 300, 2, 1000, true }, { 100, 3, 0, false } });
    f.start();
    f.home->PlayMusic();
    // Both 100 ms taps have been sung by now: lane 1 gives 2 and lane 3 gives 4. On its own the
    // player's tap would return to idle at 0.5 s.
    f.engine().stepSeconds(0.2);
    EXPECT_EQ(f.player->getInteger("direct"), 2);
    EXPECT_EQ(f.enemy->getInteger("direct"), 4);
    f.engine().stepSeconds(
        0.4); // 0.6 s: the opponent's 0.4 s are over; the player's long note restarted its delay.
    EXPECT_EQ(f.enemy->getInteger("direct"), 0);
    EXPECT_EQ(f.player->getInteger("direct"), 3);
    f.engine().stepSeconds(1.0); // 1.6 s: the long note holds until 0.3 + 1 + 0.4 s.
    EXPECT_EQ(f.player->getInteger("direct"), 3);
    f.engine().stepSeconds(0.25);
    EXPECT_EQ(f.player->getInteger("direct"), 0);
}

TEST(MusicPlayerState, InactiveCharacterIsLeftAlone)
{
    HomeFixture f;
    f.charts[55] = chartOf({ { 100, 1, 0, false } });
    f.start();
    // A marker that would show any interference: singing lane 1 would turn it into 2, and the
    // later return to idle into 0.
    f.enemy->setInteger("direct", 4);
    f.enemy->gameObject().setActive(false);
    f.home->PlayMusic();
    // Long enough for the note at 0.1 s and for the 0.4 s delay after it. The index moves on
    // although nobody sings.
    f.engine().stepSeconds(1);
    EXPECT_EQ(f.enemy->getInteger("direct"), 4);
    EXPECT_EQ(f.home->noteIndex, 1);
}

TEST(MusicPlayerState, SongTwentyFiveStrikesItsPoseOncePerPlaythrough)
{
    HomeFixture f;
    // The default 30 s clip would end long before the pose at 104.5 s.
    f.clipSeconds[25] = 120;
    // The player holds a long note across 104.5 s; the opponent's tap would return to idle at 104.8 s.
    f.charts[25] = chartOf({ { 104000, 1, 1000, true }, { 104400, 2, 0, false }, { 110000, 0, 0, true } });
    f.unlocked.insert(25);
    f.start();
    GameParameter::songId = 25;
    f.home->PlayMusic();
    f.home->Skip(103.9f);
    f.engine().stepSeconds(0.55); // 104.45 s: both characters sing.
    EXPECT_EQ(f.player->getInteger("direct"), 2);
    EXPECT_EQ(f.enemy->getInteger("direct"), 3);
    EXPECT_FALSE(f.home->evented);
    f.engine().stepSeconds(0.1);
    EXPECT_TRUE(f.home->evented);
    EXPECT_EQ(f.enemy->getInteger("direct"), 5);
    // The pending resets were stopped: both keep their poses until their next notes.
    f.engine().stepSeconds(1);
    // At 105.55 s both resets would have fired, the opponent's at 104.8 s and the player's at 104
    // + 1 + 0.4 = 105.4 s, so poses 5 and 2 prove that neither is pending.
    EXPECT_EQ(f.enemy->getInteger("direct"), 5);
    EXPECT_EQ(f.player->getInteger("direct"), 2);

    // A seek backwards does not re-arm it.
    f.enemy->setInteger("direct", 0);
    // Back from about 105.55 s to 103.55 s, so the next 2.5 s cross 104.5 s again. evented stays
    // true over a seek and keeps the pose from being struck twice.
    f.home->Skip(-2);
    f.engine().stepSeconds(2.5);
    EXPECT_TRUE(f.home->evented);
    EXPECT_NE(f.enemy->getInteger("direct"), 5);
}

TEST(MusicPlayerState, FocusLossPausesAndReturnLeavesItPaused)
{
    HomeFixture f;
    f.start();
    f.home->PlayMusic();
    f.engine().stepSeconds(1);
    f.engine().focus(false);
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_TRUE(f.play->gameObject().activeSelf());
    f.engine().focus(true);
    // Time runs on after the return so that a delayed resume would show as well.
    f.engine().stepSeconds(1);
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_TRUE(f.play->gameObject().activeSelf());
}

TEST(MusicPlayerState, HitEffectFollowsTheSelection)
{
    HomeFixture f;
    f.start();
    EXPECT_FALSE(f.home->effect.isSet());
    // The home screen takes the new id up on the signal that follows, so the id has to be written
    // first. It indexes listEffect, and -1 selects none.
    GameParameter::EFFECT_ID = 3;
    platform::SignalHub::get<OnChangeEffect>().dispatch();
    EXPECT_EQ(f.home->effect.get(), f.effects[3]);
    GameParameter::EFFECT_ID = -1;
    platform::SignalHub::get<OnChangeEffect>().dispatch();
    EXPECT_FALSE(f.home->effect.isSet());
}

TEST(MusicPlayerState, TabsFollowTheirLinksAndMarkTheSelectedTab)
{
    HomeFixture f;
    f.start();
    struct Case {
        char const* name;
        void (MusicPlayerState::*click)();
        int tab;
        char const* state;
    };
    // The practice tab is selected after start(), so it comes last; that way each click leaves one
    // tab for another.
    Case const cases[] = {
        { "song list", &MusicPlayerState::OnSelectSongStateClick, 1, "SelectSongState" },
        { "skins", &MusicPlayerState::OnSelectSkinStateClick, 2, "SelectSkinState" },
        { "practice", &MusicPlayerState::OnTestCharStateClick, 0, "TestCharState" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        (f.home->*c.click)();
        EXPECT_EQ(f.graph->currentStateName(), c.state);
        for (int tab = 0; tab < 3; ++tab)
            EXPECT_EQ(f.tabs[tab]->interactable(), tab != c.tab);
        // The pulse: up to 1.2 and back to 1.
        f.engine().stepSeconds(0.1);
        // Sampled at the top of the pulse; 0.25 s after the click the scale has to be back at 1,
        // or the next pulse would start from an enlarged tab.
        EXPECT_NEAR(f.tabs[c.tab]->transform().localScale().x, 1.2, 0.05);
        f.engine().stepSeconds(0.15);
        EXPECT_FLOAT_EQ(f.tabs[c.tab]->transform().localScale().x, 1);
    }
}

TEST(MusicPlayerState, PlayGameStopsTheMusicAndEntersTheRound)
{
    HomeFixture f;
    f.start();
    f.home->PlayMusic();
    f.engine().stepSeconds(1);
    // The call sets the song even though 7 is locked under the default unlocks, and leaves the
    // source stopped at 0.
    f.home->OnPlayGameClick(7);
    EXPECT_EQ(GameParameter::songId, 7);
    EXPECT_EQ(f.graph->currentStateName(), "PlayState");
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_FLOAT_EQ(f.source->time(), 0);
    EXPECT_FLOAT_EQ(f.slider->value(), 0);
    EXPECT_TRUE(f.buttonGroup->activeSelf());
    EXPECT_EQ(f.songLabel->text(), "Song 7");
    EXPECT_EQ(f.albumLabel->text(), GameParameter::listAlbum[1]);
    // Stopped: the song only starts again from its beginning, and the music never ends a song
    // while it stands.
    f.engine().stepSeconds(1);
    EXPECT_EQ(f.levelLogs(), (LevelLogs { { 55, "start" } }));
}

TEST(MusicPlayerState, PracticeScreenMakesTheCurrentSongReady)
{
    HomeFixture f;
    f.start();
    // Called directly, as the graph's practice state has no hooks in this fixture. It loads the
    // clip and fills the labels without starting the music.
    f.home->OnStartTestCharState();
    ASSERT_TRUE(f.source->clip());
    EXPECT_EQ(f.source->clip()->name(), "Music/Song 55");
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_FLOAT_EQ(f.slider->maxValue(), 30);
    EXPECT_EQ(f.songLabel->text(), "Song 55");
    // The clip is in: play starts it without a start log.
    f.home->PlayMusic();
    EXPECT_TRUE(f.source->isPlaying());
    f.engine().stepSeconds(1);
    // A second visit while the song plays must not stop it; the clock has to agree with the
    // source, position * 1000 with offset 0.
    f.home->OnStartTestCharState();
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_NEAR(f.home->time, f.source->time() * 1000, 1);
    EXPECT_TRUE(f.levelLogs().empty());
}

TEST(MusicPlayerState, MissingAudioIsAnErrorAndNothingPlays)
{
    HomeFixture f;
    f.missingClips = { 56 };
    f.start();
    f.home->PlayMusic();
    f.engine().stepSeconds(1);
    f.home->OnChangeSongClick(1); // While playing: 56 should start, but has no audio.
    // The selection moves on even though the load fails, while the old clip is taken out so that
    // 55 cannot go on playing under the name of 56.
    EXPECT_EQ(GameParameter::songId, 56);
    EXPECT_TRUE(f.sdk.log().contains(LogLevel::Error, "no audio resource \"Music/Song 56\""));
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_FALSE(f.source->clip());
    EXPECT_TRUE(f.play->gameObject().activeSelf());
    // With no clip there is no length to clamp to and nothing to start; both calls have to come
    // back without a log entry.
    f.home->PlayMusic();
    f.home->Skip(5);
    f.engine().stepSeconds(1);
    EXPECT_EQ(f.levelLogs(), (LevelLogs { { 55, "start" } }));
}

TEST(MusicPlayerState, AdvertisementPausesTheLiveHomeScreenOnly)
{
    using QueltaSDK::Advertising::IronSourceManager;
    HomeFixture f;
    f.start();
    auto& ads = QueltaSDK::Singleton::QSDK_PersistentSingleton<IronSourceManager>::Instance();
    f.engine().stepSeconds(1.5); // The interstitial has loaded.
    f.home->PlayMusic();
    ads.ShowInterstitialAd({}, {}, "time_180s", 113);
    // Checked before a further frame runs, so the pause has to happen within the call that shows
    // the advertisement.
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_TRUE(f.play->gameObject().activeSelf());
    f.engine().stepSeconds(3);

    platform::Component::destroy(f.home->gameObject());
    f.engine().stepSeconds(1.5);
    EXPECT_FALSE(MusicPlayerState::instance.alive());
    // The home screen is gone now, so the pause request must find nobody to reach; the test passes
    // if the call and the seconds after it run through.
    ads.ShowInterstitialAd({}, {}, "time_180s", 113);
    f.engine().stepSeconds(3);
}
