/*
 * Plays whole rounds of PlayState in simulated frames and checks what the round records and what
 * it shows on screen. The first two tests call static scoring functions with tables of boundary
 * values. The others set the song's fields on a RoundFixture, then call start() and enter() and
 * usually playUntilMusic(), in that order, because start() copies the fields into the song and the
 * countdown runs from enter(). From there a test steps to a chosen moment, acts through a button
 * method or a key, and compares record(), the health slider, the panels, the animators or the live
 * notes.
 */
#include "tests/Game/Scripts/RoundFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using roundtest::RoundFixture;

namespace {

// One simulated frame in seconds. Events land on whole frames, so time checks allow a few of
// these: 1.5 frames is 25 ms.
constexpr double frame = 1.0 / 60;

// Builds a player's note without a hold: time in milliseconds, duration 0. The final true marks it
// as the player's; notes with false there are sung by the opponent and never judged.
Note tap(float time, int lane)
{
    return { time, lane, 0, true };
}

} // namespace

// The upper limit of each grade belongs to the better grade: 50 still earns grade 0 and 50.5 drops
// to grade 1, with the same pattern at 150. Past 150 there is no further step, so 900 scores like
// 150.5. Grades 0 and 1 add health, while 2 and 3 take it away.
TEST(PlayState, GradesByDistanceFromTheHitLine)
{
    struct Case {
        float distance;
        int grade;
        float health;
    };
    constexpr Case cases[] {
        { 0, 0, 0.2f },
        { 50, 0, 0.2f },
        { 50.5f, 1, 0.1f },
        { 100, 1, 0.1f },
        { 150, 2, -0.02f },
        { 150.5f, 3, -0.05f },
        { 900, 3, -0.05f },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(PlayState::GradeOf(c.distance), c.grade);
        EXPECT_FLOAT_EQ(PlayState::TapHealth(c.grade), c.health);
    }
}

// The time held is in seconds but the duration is in milliseconds, so 0.3 against 400 is 300 of
// 400 ms, or 75 %. A share exactly on a limit gets the better row: 75 % is row 0 and 50 % is row
// 1. A release at once gets row 3, not row 2.
TEST(PlayState, ScoresHoldsByTheShareHeld)
{
    struct Case {
        char const* name;
        float held;
        float duration;
        int row;
        float health;
    };
    constexpr Case cases[] {
        { "whole hold", 0.4f, 400, 0, 0.2f },
        { "exactly 75 %", 0.3f, 400, 0, 0.2f },
        { "60 %", 0.24f, 400, 1, 0.1f },
        { "exactly 50 %", 0.2f, 400, 1, 0.1f },
        { "25 %", 0.1f, 400, 2, -0.02f },
        { "released at once", 0, 400, 3, -0.05f },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayState::HoldRow(c.held, c.duration), c.row);
        EXPECT_FLOAT_EQ(PlayState::HoldHealth(c.row), c.health);
    }
}

// Follows one round's clock from enter(): counts at 1, 2, 3 and 4 s, the spawner at 5 s, and the
// music one lead time later, at about 6.516 s. The lead time lets a note scroll down to the hit
// line before its moment in the song.
TEST(PlayState, CountsDownSpawnsAndStartsTheMusicOnTime)
{
    RoundFixture fixture;
    fixture.notes = { tap(3000, 0) };
    fixture.start();
    fixture.enter();
    EXPECT_FLOAT_EQ(fixture.health->value(), 2);
    EXPECT_FALSE(fixture.round->started);
    // No control takes the pointer until the music starts.
    EXPECT_FALSE(fixture.round->m_canvasGroup->blocksRaycasts());
    // At 4.9 s the spawner must still wait. The next step ends at 6.4 s, after the spawner's start
    // but before the music's.
    fixture.harness.stepSeconds(4.9);
    EXPECT_FALSE(fixture.spawner->startSpawn);
    fixture.harness.stepSeconds(1.5);
    // With a single note in the song the spawner may already be past it, so an advanced noteIdx
    // counts as proof of a start as well.
    EXPECT_TRUE(fixture.spawner->startSpawn || fixture.spawner->noteIdx > 0);
    EXPECT_FALSE(fixture.round->started);
    fixture.playUntilMusic();
    EXPECT_TRUE(fixture.music->isPlaying());
    EXPECT_TRUE(fixture.round->m_canvasGroup->blocksRaycasts());

    auto const& record = fixture.round->record();
    for (int count = 0; count < 4; ++count) {
        SCOPED_TRACE(count);
        // Each entry is an optional that stays empty until its count happens. The assertion guards
        // the dereference on the next line.
        ASSERT_TRUE(record.countdown[count]);
        EXPECT_NEAR(*record.countdown[count], 1.0 + count, 1.5 * frame);
    }
    ASSERT_TRUE(record.spawnStart && record.musicStart);
    EXPECT_NEAR(*record.spawnStart, 5, 1.5 * frame);
    // The lead time is in milliseconds, the record in seconds. The tolerance is wider than for the
    // spawner because two events, each rounded to a frame, add up here.
    EXPECT_NEAR(*record.musicStart, 5 + NoteSpawnMediator::LeadTime() / 1000, 2.5 * frame);
    EXPECT_NEAR(*record.musicStart, 6.516, 0.05);
}

// A positive offset makes notes arrive earlier in the music: a note at 2500 ms with offset 500 is
// due when the music stands at 2000 ms. The 40 ms tolerance covers the frame steps and the helper
// stopping slightly above the line.
TEST(PlayState, ANoteReachesTheHitLineWhenTheMusicIsAtItsTimeLessTheOffset)
{
    RoundFixture fixture;
    fixture.offset = 500;
    fixture.notes = { tap(2500, 1) };
    fixture.start();
    fixture.enter();
    auto* note = fixture.stepUntilHeadAt(1, RoundFixture::hitLine());
    ASSERT_NE(note, nullptr);
    EXPECT_NEAR(fixture.music->time() * 1000, 2500 - 500, 40);
}

// Measures the crossing more finely than a frame. It samples each note's height and the music's
// time once per frame and interpolates between the two samples around the hit line, so a drift of
// more than 1 ms between scroll and music shows up.
TEST(PlayState, NotesCrossTheHitLineOnTheMusicsTimeWithinAMillisecond)
{
    // A 16:9 screen, and a taller one whose lead time ends 7 ms into a frame.
    for (platform::Vector2 screen : { platform::Vector2 { 1080, 1920 }, platform::Vector2 { 1080, 2340 } }) {
        SCOPED_TRACE(screen.y);
        // Chart times at many phases of a 60 fps frame, with an offset that is not a whole frame.
        RoundFixture fixture;
        // The screen size must be set before start(), which places the hit zones from the screen
        // height.
        fixture.harness.backend().setScreenSize(int(screen.x), int(screen.y));
        fixture.harness.stepFrames(1); // The new size arrives with a frame.
        fixture.offset = 437;
        // With offset 437 the four notes are due at 1563, 2801.6, 4040.2 and 5278.8 ms of music.
        // One note per lane means a lane's samples always belong to the same note.
        for (int lane = 0; lane < 4; ++lane)
            fixture.notes.push_back(tap(2000 + 1238.6f * lane, lane));
        fixture.start();
        fixture.enter();
        fixture.playUntilMusic();
        std::vector<double> previousY(4, 0);
        // A negative time means the lane has no earlier sample, so the first sight of a note can't
        // be taken for a crossing.
        std::vector<double> previousMusic(4, -1);
        std::vector<bool> crossed(4, false);
        // Eight seconds of frames leave room for the last note, due about 5.3 s into the music.
        for (int step = 0; step < 60 * 8; ++step) {
            double const music = fixture.music->time() * 1000.0;
            for (int lane = 0; lane < 4; ++lane) {
                auto* note = fixture.head(lane);
                if (!note || crossed[lane])
                    continue;
                double const y = note->transform().localPosition().y;
                // Local y falls as a note scrolls, so a crossing goes from above the line to on or
                // below it. As an example, 6 units above and then 4 below gives a share of 0.6;
                // with music samples at 1000 and 1016 ms the crossing is at 1009.6 ms.
                if (previousMusic[lane] >= 0 && previousY[lane] > RoundFixture::hitLine()
                    && y <= RoundFixture::hitLine()) {
                    // The music's time at the crossing, between the two frames' samples.
                    double const share = (previousY[lane] - RoundFixture::hitLine()) / (previousY[lane] - y);
                    double const at = previousMusic[lane] + share * (music - previousMusic[lane]);
                    double const due = fixture.notes[static_cast<std::size_t>(lane)].time - fixture.offset;
                    SCOPED_TRACE(lane);
                    EXPECT_NEAR(at, due, 1.0);
                    crossed[lane] = true;
                }
                previousY[lane] = y;
                previousMusic[lane] = music;
            }
            fixture.harness.stepFrames(1);
        }
        // Without this count a note that never reached the line would skip its check and the test
        // would still pass.
        EXPECT_EQ(std::count(crossed.begin(), crossed.end(), true), 4);
    }
}

// Follows the health through one round: 2 at the start, 1.95 after a press with nothing to hit,
// 2.15 after a grade 0, 2.13 after a grade 2 and 2.08 after a miss. The order of the steps
// matters, since each expected value builds on the one before.
TEST(PlayState, JudgesPressesAndChangesHealth)
{
    RoundFixture fixture;
    fixture.notes = { tap(1000, 0), tap(1500, 1), tap(2000, 2) };
    fixture.start();
    fixture.enter();

    // Before the music starts a press changes nothing.
    fixture.harness.stepSeconds(6);
    fixture.round->OnButtonClick(0);
    EXPECT_FLOAT_EQ(fixture.health->value(), 2);
    fixture.playUntilMusic();

    // The lane has a note, but it has not reached the hit zone.
    ASSERT_NE(fixture.head(0), nullptr);
    // MOVING means the note is queued on the lane but can't be hit yet. The press below therefore
    // counts as empty, costs 0.05 and leaves the note in place.
    ASSERT_EQ(fixture.head(0)->status, Status::MOVING);
    fixture.round->OnButtonClick(0);
    EXPECT_NEAR(fixture.health->value(), 1.95f, 1e-4);
    EXPECT_EQ(fixture.round->record().emptyPresses, 1);
    EXPECT_NE(fixture.head(0), nullptr);

    ASSERT_NE(fixture.stepUntilHeadAt(0, RoundFixture::hitLine()), nullptr);
    fixture.round->OnButtonClick(0);
    EXPECT_EQ(fixture.round->record().grades[0], 1);
    EXPECT_NEAR(fixture.health->value(), 2.15f, 1e-4);
    EXPECT_EQ(fixture.head(0), nullptr);
    // The animator's "direct" is the lane plus one, because 0 stands for no pose.
    EXPECT_EQ(fixture.playerAnim->getInteger("direct"), 1);

    // 120 units early: grade 2.
    ASSERT_NE(fixture.stepUntilHeadAt(1, RoundFixture::hitLine() + 120), nullptr);
    fixture.round->OnButtonClick(1);
    EXPECT_EQ(fixture.round->record().grades[2], 1);

    // Let the last one pass: a miss.
    fixture.harness.stepSeconds(3);
    EXPECT_EQ(fixture.round->record().misses, 1);
    EXPECT_NEAR(fixture.health->value(), 2.15f - 0.02f - 0.05f, 1e-4);
    EXPECT_EQ(fixture.playerAnim->getInteger("direct"), 0);
}

// D and Right both belong to lane 3. If each counted, the second press would find the lane already
// empty and raise emptyPresses, so that count is checked along with the grade.
TEST(PlayState, LaneKeysPressOnce)
{
    RoundFixture fixture;
    fixture.notes = { tap(1000, 3) };
    fixture.start();
    fixture.enter();
    fixture.playUntilMusic();
    ASSERT_NE(fixture.stepUntilHeadAt(3, RoundFixture::hitLine() + 10), nullptr);
    // Both keys of a lane in one frame count once.
    fixture.harness.keyDown(platform::Key::D);
    fixture.harness.keyDown(platform::Key::Right);
    fixture.harness.stepFrames(1);
    EXPECT_EQ(fixture.round->record().grades[0], 1);
    EXPECT_EQ(fixture.round->record().emptyPresses, 0);
}

// A hold is scored when it finishes, not when it is pressed: by the player's release, or by itself
// once its duration has run out. The cases take both ways, and health stays at 2 while the hold is
// still running.
TEST(PlayState, HoldsScoreAtReleaseOrAtTheHoldEnd)
{
    struct Case {
        char const* name;
        double releaseShare; // Of the hold duration; negative: never released.
        int row;
    };
    constexpr Case cases[] {
        { "released at 60 %", 0.6, 1 },
        { "held past the end", -1, 0 },
        { "released at once", 0.05, 3 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        RoundFixture fixture;
        fixture.notes = { { 1000, 2, 1000, true } };
        fixture.start();
        fixture.enter();
        fixture.playUntilMusic();
        auto* note = fixture.stepUntilHeadAt(2, RoundFixture::hitLine());
        ASSERT_NE(note, nullptr);
        ASSERT_EQ(note->type, NoteType::LONG);
        // The release time comes from the spawned note's own duration, in milliseconds, so the
        // share held is measured against the value the note carries.
        float const duration = note->duration;
        fixture.round->OnButtonClick(2);
        EXPECT_EQ(note->status, Status::EATING);
        EXPECT_TRUE(fixture.round->clicking[2]);
        EXPECT_FLOAT_EQ(fixture.health->value(), 2);
        // A second press on a held head finds nothing to hit.
        fixture.round->OnButtonClick(2);
        EXPECT_EQ(fixture.round->record().emptyPresses, 1);
        if (c.releaseShare >= 0) {
            fixture.harness.stepSeconds(duration / 1000 * c.releaseShare);
            fixture.round->OnCancelClickButton(2);
        } else {
            // Half a second beyond the duration makes sure that the hold has ended by itself. No
            // cancel is sent before the checks, so clicking must have been cleared by the round.
            fixture.harness.stepSeconds(duration / 1000 + 0.5);
        }
        EXPECT_FALSE(fixture.round->clicking[2]);
        EXPECT_EQ(fixture.round->record().holds[c.row], 1);
        EXPECT_EQ(fixture.round->record().misses, 0);
        // A release after the hold has ended changes nothing.
        float const after = fixture.health->value();
        fixture.round->OnCancelClickButton(2);
        EXPECT_FLOAT_EQ(fixture.health->value(), after);
    }
}

// Health is set just above zero so that one empty press on lane 1 ends the round: 0.04 - 0.05 is
// below 0. Losing also stops the music, which must not then be read as the song's end and turn the
// loss into a win.
TEST(PlayState, EndsOnceLostAtZeroHealth)
{
    RoundFixture fixture;
    fixture.notes = { tap(1000, 0) };
    fixture.start();
    fixture.enter();
    fixture.playUntilMusic();
    fixture.health->setValue(0.04f);
    fixture.round->OnButtonClick(1); // -0.05: at or below 0.
    EXPECT_EQ(fixture.round->record().result, RoundRecord::Result::Lost);
    EXPECT_TRUE(fixture.losePanel->activeSelf());
    EXPECT_FALSE(fixture.music->isPlaying());
    EXPECT_FALSE(fixture.spawner->startSpawn);
    // The stopped music is not a win afterwards, and Space changes nothing.
    fixture.tapKey(platform::Key::Space);
    EXPECT_FALSE(fixture.winPanel->activeSelf());
    EXPECT_EQ(fixture.round->record().result, RoundRecord::Result::Lost);
}

// A song without notes isolates the winning condition: the round is won because its 2 s clip has
// run out, whatever was hit. The step of 2.2 s leaves some frames for the end to be noticed.
TEST(PlayState, WinsWhenTheMusicEnds)
{
    RoundFixture fixture;
    fixture.clipSeconds = 2;
    fixture.start();
    fixture.enter();
    fixture.playUntilMusic();
    fixture.harness.stepSeconds(2.2);
    EXPECT_EQ(fixture.round->record().result, RoundRecord::Result::Won);
    EXPECT_TRUE(fixture.winPanel->activeSelf());
    EXPECT_FALSE(fixture.losePanel->activeSelf());
}

// Space ends the round as won at 2 s, in the middle of the countdown. The 8 s that follow run well
// past 5 s and 6.516 s, when the spawner and the music would have started, so a countdown still
// running behind the panel would be caught.
TEST(PlayState, SpaceBeforeTheCountdownEndsStartsNeitherSpawnerNorMusic)
{
    RoundFixture fixture;
    fixture.notes = { tap(100, 0) };
    fixture.start();
    fixture.enter();
    fixture.harness.stepSeconds(2);
    fixture.tapKey(platform::Key::Space);
    EXPECT_EQ(fixture.round->record().result, RoundRecord::Result::Won);
    // The win panel's controls take the pointer although the music never started.
    EXPECT_TRUE(fixture.round->m_canvasGroup->blocksRaycasts());
    fixture.harness.stepSeconds(8);
    EXPECT_FALSE(fixture.round->started);
    EXPECT_FALSE(fixture.music->isPlaying());
    EXPECT_EQ(fixture.spawner->noteIdx, 0);
    EXPECT_EQ(fixture.liveNotes(), 0);
}

// Pauses twice, once in the countdown and once while a note scrolls, because both the timed steps
// and the movement have to stop.
TEST(PlayState, PauseFreezesTheRound)
{
    RoundFixture fixture;
    fixture.notes = { tap(1000, 0) };
    fixture.start();
    fixture.enter();
    // At 1.5 s the first count has happened and the second, countdown[1], is due at 2 s. It must
    // still be empty after ten paused seconds.
    fixture.harness.stepSeconds(1.5);
    fixture.round->OnPauseClick();
    EXPECT_TRUE(fixture.pausePanel->activeSelf());
    fixture.harness.stepSeconds(10);
    EXPECT_FALSE(fixture.round->record().countdown[1].has_value());
    fixture.round->OnResumeClick();
    fixture.playUntilMusic();
    // Height 0 is the lane's origin, far above the negative hit line, so the note is still on its
    // way down when the pause comes.
    auto* note = fixture.stepUntilHeadAt(0, 0);
    ASSERT_NE(note, nullptr);
    float const y = note->transform().localPosition().y;
    fixture.round->OnPauseClick();
    EXPECT_FALSE(fixture.music->isPlaying());
    fixture.harness.stepSeconds(3);
    EXPECT_FLOAT_EQ(note->transform().localPosition().y, y);
    // Paused music is not a finished song.
    EXPECT_EQ(fixture.round->record().result, RoundRecord::Result::Playing);
    fixture.round->OnResumeClick();
    EXPECT_TRUE(fixture.music->isPlaying());
}

// Space works during a pause too. The pause panel has to close as the win panel opens, or the two
// would be shown together.
TEST(PlayState, SpaceWhilePausedShowsTheWinPanelAlone)
{
    RoundFixture fixture;
    fixture.notes = { tap(1000, 0) };
    fixture.start();
    fixture.enter();
    fixture.playUntilMusic();
    fixture.round->OnPauseClick();
    fixture.tapKey(platform::Key::Space);
    EXPECT_EQ(fixture.round->record().result, RoundRecord::Result::Won);
    EXPECT_TRUE(fixture.winPanel->activeSelf());
    EXPECT_FALSE(fixture.pausePanel->activeSelf());
}

// The time a hold has gathered, in listTimeClick, must stand still in a pause and grow again after
// it. Otherwise a player could earn a full hold by pausing. The lane also stays marked as
// clicking, so no new press is needed after resuming.
TEST(PlayState, PauseFreezesAHeldNote)
{
    RoundFixture fixture;
    fixture.notes = { { 1000, 2, 1000, true } };
    fixture.start();
    fixture.enter();
    fixture.playUntilMusic();
    ASSERT_NE(fixture.stepUntilHeadAt(2, RoundFixture::hitLine()), nullptr);
    fixture.round->OnButtonClick(2);
    fixture.harness.stepSeconds(0.2);
    fixture.round->OnPauseClick();
    float const held = fixture.round->listTimeClick[2];
    fixture.harness.stepSeconds(3);
    EXPECT_FLOAT_EQ(fixture.round->listTimeClick[2], held);
    EXPECT_TRUE(fixture.round->clicking[2]);
    fixture.round->OnResumeClick();
    fixture.harness.stepSeconds(0.2);
    EXPECT_GT(fixture.round->listTimeClick[2], held);
}

// Leaves a round at an untidy moment, with a hold running and notes on the lanes, then enters the
// same round again. It checks the state after the exit and again after the second enter, as
// leftovers could come from either step.
TEST(PlayState, ASecondRoundStartsClean)
{
    RoundFixture fixture;
    // Covers the different kinds of note at once: two player taps in one lane, a hold, and an
    // opponent's note.
    fixture.notes = { tap(1000, 0), tap(1200, 0), { 1400, 1, 800, true }, { 1000, 2, 0, false } };
    fixture.start();
    fixture.enter();
    fixture.playUntilMusic();
    auto* held = fixture.stepUntilHeadAt(1, RoundFixture::hitLine());
    ASSERT_NE(held, nullptr);
    fixture.round->OnButtonClick(1);
    ASSERT_TRUE(fixture.round->clicking[1]);
    EXPECT_FLOAT_EQ(fixture.noteContainer->size().y, 2208 + 360);
    fixture.round->ExitClick();
    EXPECT_EQ(fixture.graph->currentStateName(), "Home");
    EXPECT_EQ(fixture.liveNotes(), 0);
    EXPECT_FLOAT_EQ(fixture.noteContainer->size().y, 2208);
    EXPECT_FLOAT_EQ(fixture.noteContainer->transform().localPosition().y, 0);

    fixture.enter();
    // The size must match the first round's, not be enlarged a second time. The container sits at
    // -180, half of the 360 it gained.
    EXPECT_FLOAT_EQ(fixture.noteContainer->size().y, 2208 + 360);
    EXPECT_FLOAT_EQ(fixture.noteContainer->transform().localPosition().y, -180);
    EXPECT_FLOAT_EQ(fixture.health->value(), 2);
    for (int lane = 0; lane < 4; ++lane) {
        EXPECT_TRUE(fixture.round->listNodeItem[lane].empty());
        EXPECT_FALSE(fixture.round->clicking[lane]);
    }
    EXPECT_EQ(fixture.round->record().result, RoundRecord::Result::Playing);
    // Nothing of the first round costs health or starts the music early.
    fixture.harness.stepSeconds(5.5);
    EXPECT_FLOAT_EQ(fixture.health->value(), 2);
    EXPECT_FALSE(fixture.round->started);
    fixture.playUntilMusic();
    EXPECT_NEAR(*fixture.round->record().musicStart, 6.516, 0.05);
}

// Music that never plays looks much like music that has ended, so the winning check must tell the
// two apart. The missing clip is reported in the log as an error instead.
TEST(PlayState, ASongWithoutItsAudioIsNeverWon)
{
    RoundFixture fixture;
    fixture.missingClip = true;
    fixture.start();
    fixture.enter();
    fixture.playUntilMusic();
    fixture.harness.stepFrames(2);
    EXPECT_NE(fixture.round->record().result, RoundRecord::Result::Won);
    EXPECT_FALSE(fixture.winPanel->activeSelf());
    EXPECT_TRUE(fixture.harness.log().contains(platform::LogLevel::Error, "no audio \"Music/Round Song\""));
}

// Earns grades 0 to 3 in lanes 0 to 3, so that one index serves for the lane, the expected grade
// and the sprite. It then follows the last popup through its rise, a pause and its return to the
// pool.
TEST(PlayState, PressesShowTheirGradesPopupOverTheirLane)
{
    RoundFixture fixture;
    fixture.notes = { tap(1000, 0), tap(1500, 1), tap(2000, 2), tap(2500, 3) };
    fixture.start();
    fixture.enter();
    fixture.playUntilMusic();
    // Distances from the hit line that earn grades 0 to 3, one lane each.
    constexpr float early[] = { 0, 75, 125, 190 };
    for (int lane = 0; lane < 4; ++lane) {
        SCOPED_TRACE(lane);
        ASSERT_NE(fixture.stepUntilHeadAt(lane, RoundFixture::hitLine() + early[lane]), nullptr);
        fixture.round->OnButtonClick(lane);
        EXPECT_EQ(fixture.round->record().grades[lane], 1);
        auto shown = fixture.shownPopups();
        ASSERT_FALSE(shown.empty());
        // The newest is drawn last, over the ones still showing, at its lane's hold mask.
        auto* newest = shown.back();
        // Being the last of all children, inactive ones included, is what draws the popup on top.
        EXPECT_EQ(newest->transform().siblingIndex() + 1, fixture.popups->childCount());
        EXPECT_EQ(newest->img->sprite(), fixture.gradeSprites[lane]);
        auto const mask = fixture.round->listMask[lane]->transform().position();
        EXPECT_FLOAT_EQ(newest->transform().position().x, mask.x);
        EXPECT_FLOAT_EQ(newest->transform().position().y, mask.y - 8.5f);
    }
    // A popup rises 70, sinks back 40 and is back in its pool 1.5 s after it showed; a pause
    // holds it where it stands.
    auto* last = fixture.shownPopups().back();
    // After 0.27 s the popup is at the top of its rise, 70 above its start. Another 0.3 s later it
    // must be on its way down, which the check against top - 1 proves.
    fixture.harness.stepSeconds(0.27);
    float const top = fixture.round->listMask[3]->transform().position().y - 8.5f + 70;
    EXPECT_NEAR(last->transform().position().y, top, 0.5);
    fixture.harness.stepSeconds(0.3);
    fixture.round->OnPauseClick();
    float const y = last->transform().position().y;
    EXPECT_LT(y, top - 1);
    // The pause is longer than the popup's whole 1.5 s life, so a popup that ignored it would be
    // gone. Afterwards 0.27 + 0.3 + 1.1 = 1.67 s of running time is enough to end it.
    fixture.harness.stepSeconds(3);
    EXPECT_FLOAT_EQ(last->transform().position().y, y);
    fixture.round->OnResumeClick();
    fixture.harness.stepSeconds(1.1);
    EXPECT_TRUE(fixture.shownPopups().empty());
}

// Opponent notes need no press: the animator takes the lane's pose as the note reaches the hit
// line, 3 for lane 2 and 2 for lane 1. A tap's pose lasts a fixed time, while a long note's lasts
// as long as the note does.
TEST(PlayState, TheOpponentSingsItsNotesAtTheHitLine)
{
    RoundFixture fixture;
    fixture.notes = { { 1000, 2, 0, false }, { 2000, 1, 600, false } };
    fixture.start();
    fixture.enter();
    fixture.playUntilMusic();
    for (int frame = 0; frame < 120 && fixture.opponentAnim->getInteger("direct") == 0; ++frame)
        fixture.harness.stepFrames(1);
    EXPECT_EQ(fixture.opponentAnim->getInteger("direct"), 3);
    EXPECT_NEAR(fixture.music->time() * 1000, 1000, 40);
    // The tap's note is gone, its pose held for 0.5 s.
    EXPECT_EQ(fixture.liveNotes(), 1);
    fixture.harness.stepSeconds(0.45);
    EXPECT_EQ(fixture.opponentAnim->getInteger("direct"), 3);
    // Now 0.55 s have passed since the pose began, just over its 0.5 s.
    fixture.harness.stepSeconds(0.1);
    EXPECT_EQ(fixture.opponentAnim->getInteger("direct"), 0);

    // The long note: sung from the hit line until its end has passed it.
    for (int frame = 0; frame < 120 && fixture.opponentAnim->getInteger("direct") == 0; ++frame)
        fixture.harness.stepFrames(1);
    EXPECT_EQ(fixture.opponentAnim->getInteger("direct"), 2);
    // The note lasts 600 ms, so the pose must still be there after 0.4 s and be gone after 0.7 s.
    fixture.harness.stepSeconds(0.4);
    EXPECT_EQ(fixture.opponentAnim->getInteger("direct"), 2);
    fixture.harness.stepSeconds(0.3);
    EXPECT_EQ(fixture.opponentAnim->getInteger("direct"), 0);
    EXPECT_EQ(fixture.liveNotes(), 0);
    // None of it is the player's.
    EXPECT_EQ(fixture.playerAnim->getInteger("direct"), 0);
    EXPECT_EQ(fixture.round->record().misses, 0);
}

// Looks at the countdown half a second after each change, at 1.5, 2.5, 3.5 and 4.5 s. The pictures
// run down from index 3 to 0, while record().countdown runs up from 0, so picture 3 belongs to
// countdown[0].
TEST(PlayState, CountsDownWithItsPicturesAndShowsBothIcons)
{
    RoundFixture fixture;
    fixture.start();
    fixture.enter();
    ASSERT_NE(fixture.enemyIcon->sprite(), nullptr);
    EXPECT_EQ(fixture.enemyIcon->sprite()->name(), RoundFixture::enemyIconName());
    ASSERT_NE(fixture.playerIcon->sprite(), nullptr);
    EXPECT_EQ(fixture.playerIcon->sprite()->name(), RoundFixture::playerIconName());

    fixture.harness.stepSeconds(0.5);
    EXPECT_FALSE(fixture.countdown->gameObject().activeSelf());
    for (int count = 3; count >= 0; --count) {
        SCOPED_TRACE(count);
        fixture.harness.stepSeconds(1);
        ASSERT_TRUE(fixture.countdown->gameObject().activeSelf());
        EXPECT_EQ(fixture.countdown->sprite(), fixture.countdownSprites[count]);
        // Scaled up from 0 over 0.5 s.
        EXPECT_FLOAT_EQ(fixture.countdown->transform().localScale().x, 1);
    }
    fixture.harness.stepSeconds(1);
    EXPECT_FALSE(fixture.countdown->gameObject().activeSelf());
}

// Leaves the round at 2.5 s with a picture up. The next round has to begin with none and show
// picture 3 first, not carry on from where the earlier countdown stood.
TEST(PlayState, NoCountdownPictureIsLeftFromARoundLeftEarly)
{
    RoundFixture fixture;
    fixture.start();
    fixture.enter();
    fixture.harness.stepSeconds(2.5);
    ASSERT_TRUE(fixture.countdown->gameObject().activeSelf());
    // Space ends the round at once; its panel's button leaves it.
    fixture.tapKey(platform::Key::Space);
    ASSERT_TRUE(fixture.winPanel->activeSelf());
    fixture.round->ExitClick();
    fixture.enter();
    fixture.harness.stepSeconds(0.5);
    EXPECT_FALSE(fixture.countdown->gameObject().activeSelf());
    fixture.harness.stepSeconds(1);
    EXPECT_EQ(fixture.countdown->sprite(), fixture.countdownSprites[3]);
}

TEST(PlayState, ARoundEndedDuringItsCountdownShowsAndPlaysNoFurtherCount)
{
    RoundFixture fixture;
    fixture.start();
    fixture.enter();
    auto* sound = fixture.round->soundAudioSource.get();
    ASSERT_NE(sound, nullptr);
    // Just after count 2 began: its picture is up and its sound is playing.
    fixture.harness.stepSeconds(2.05);
    ASSERT_TRUE(fixture.countdown->gameObject().activeSelf());
    ASSERT_TRUE(sound->isPlaying());
    fixture.tapKey(platform::Key::Space);
    ASSERT_TRUE(fixture.winPanel->activeSelf());
    // Five more seconds of frames go past the times of the remaining counts at 3 and 4 s.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        ASSERT_FALSE(fixture.countdown->gameObject().activeSelf()) << "frame " << frame;
        ASSERT_FALSE(sound->isPlaying()) << "frame " << frame;
        fixture.harness.stepFrames(1);
    }
    // This is the third count, due at 3 s, although the picture it would have shown is number 1.
    EXPECT_FALSE(fixture.round->record().countdown[2].has_value());
}

// Tries a key, a button on a lane with a note at the line and a button on an empty lane, since a
// press might be let through by one path and not another. None may hit, cost health or be kept for
// later: after resuming, one tap gives exactly one grade and one popup.
TEST(PlayState, NoPressCountsWhilePaused)
{
    RoundFixture fixture;
    fixture.notes = { tap(1000, 0), tap(1000, 1) };
    fixture.start();
    fixture.enter();
    fixture.playUntilMusic();
    ASSERT_NE(fixture.stepUntilHeadAt(0, RoundFixture::hitLine()), nullptr);
    fixture.round->OnPauseClick();
    fixture.tapKey(platform::Key::A);
    fixture.round->OnButtonClick(1);
    fixture.round->OnButtonClick(2);
    EXPECT_FLOAT_EQ(fixture.health->value(), 2);
    EXPECT_EQ(fixture.round->record().grades[0], 0);
    EXPECT_EQ(fixture.round->record().emptyPresses, 0);
    EXPECT_TRUE(fixture.shownPopups().empty());
    ASSERT_NE(fixture.head(0), nullptr);
    EXPECT_EQ(fixture.head(0)->status, Status::CAN_EAT);

    fixture.round->OnResumeClick();
    fixture.tapKey(platform::Key::A);
    EXPECT_EQ(fixture.round->record().grades[0], 1);
    EXPECT_EQ(fixture.shownPopups().size(), 1u);
}
