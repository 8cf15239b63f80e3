// The round and the home screen as a player sees them: frames drawn by the desktop renderer and read
// back to pixels, after presses, with health and song positions set.
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "Game/Scripts/PlayState.h"
#include "content/scenes/ScreenLayout.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "tests/content/scenes/BootedGame.h"
#include "tests/support/FrameShots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

namespace {

using scenetest::Game;

// Both prefixes end in a slash, so that object names can be appended directly. playGame is built
// from playScreen and must stay below it, since they are initialised in order of definition.
std::string const playScreen = "Canvas/PlayScreen/";
std::string const playGame = playScreen + "PlayGame/";

// Skips the test where this build cannot draw frames.
#define REQUIRE_SHOTS()                                                                                      \
    if (!support::canShoot())                                                                                \
    GTEST_SKIP() << "no desktop renderer in this build"

// A failed shot is recorded as a test failure, but the caller goes on with a default-constructed
// picture; checks that follow it may then fail as well.
support::Picture shot(std::string const& name)
{
    auto picture = support::shoot(name.c_str());
    EXPECT_TRUE(picture.ok()) << picture.error().message;
    return picture.ok() ? std::move(picture.value()) : support::Picture {};
}

// Pixels that differ between two frames of the same size.
int differing(support::Picture const& a, support::Picture const& b, platform::ScreenRect* bounds = nullptr)
{
    int count = 0;
    // The limits start inside out, so the first differing pixel sets all four of them.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            auto p = a.at(x, y);
            auto q = b.at(x, y);
            // The channel differences are summed: 8 + 8 + 7 = 23 still counts as equal, 8 + 8 + 8
            // = 24 as different.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 24)
                continue;
            ++count;
            // Picture rows run down from the top, screen rectangles up from the bottom. In a frame
            // 736 high, row 0 becomes 735 and row 735 becomes 0.
            float const up = float(a.height - 1 - y);
            left = std::min(left, float(x));
            // The right and top edges lie one past the last pixel, so a single differing pixel
            // gives a rectangle of 1 by 1.
            right = std::max(right, float(x + 1));
            bottom = std::min(bottom, up);
            top = std::max(top, up + 1);
        }
    }
    // When nothing differs the caller's rectangle is left as it was, so a caller must look at the
    // count before it relies on the bounds.
    if (bounds && count > 0)
        *bounds = { { left, bottom }, { right - left, top - bottom } };
    return count;
}

// Pixels of the slider's fill colour along the middle row of its bar.
int filledPixels(support::Picture const& picture, platform::Slider const& slider)
{
    auto const bar = *platform::UiRect::screenRectOf(slider.gameObject());
    auto const colour = slider.fillRect()->getComponent<platform::Image>()->color();
    // The floor puts the one-pixel strip on a whole row; a centre at 100.5 gives row 100.
    platform::ScreenRect const row { { bar.min.x, std::floor(bar.center().y) }, { bar.size.x, 1 } };
    // The colour is taken from the fill's own image, so a restyled bar needs no change here.
    return picture.count(row, [&](auto pixel) { return support::near(pixel, colour); });
}

// Inactive objects are searched too, so the round is found while its screen is hidden. The game
// scene must be loaded, since the result is dereferenced at once.
PlayState& theRound()
{
    return *platform::Component::findObjectOfType<PlayState>(platform::IncludeInactive::Yes);
}

// Goes the player's way, through the home screen's tab and the song's play button. open() steps
// the list's fade before the second click, which has to hit a button that is on screen.
void enterRound(Game& game)
{
    game.open("btnSelectSong");
    game.click("Canvas/SongListScreen/Viewport/Content/Song_55/btnPlay");
}

// Steps until a lane's head note is on the hit line, within a frame's scroll; -1 when none comes.
int stepUntilANoteIsOnTheHitLine(Game& game)
{
    auto& play = theRound();
    // Lanes measure y downwards from their spawn line at 0, so the hit line is negative: with a
    // height of 1920 it lies at 200 - 1920 = -1720.
    float const hitLine = 200 - GameParameter::GetScreeHeight();
    // At most 1800 frames, so a round without a matching note ends in -1 and not in an endless
    // loop.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        for (int lane = 0; lane < 4 && play.started; ++lane) {
            auto const& queue = play.listNodeItem[static_cast<std::size_t>(lane)];
            // The queue holds handles to notes: an empty queue and a dead handle are ruled out
            // before the note is read. The 12 units on either side of the line allow for a note
            // that moves in steps and may not land on it exactly.
            if (!queue.empty() && queue.front().alive() && queue.front()->status == Status::CAN_EAT
                && std::abs(queue.front()->transform().localPosition().y - hitLine) <= 12)
                return lane;
        }
        // Stepped after the look at the lanes, so the note returned has not moved since it was
        // measured, and the caller's press meets it there.
        game.engine().stepFrames(1);
    }
    return -1;
}

// A rectangle of a frame sampled on a grid of its own, so that two rectangles of one size compare
// point by point whatever their pixel offsets.
std::vector<support::Picture::Pixel> patch(support::Picture const& picture, platform::ScreenRect const& rect)
{
    // 24 by 24 gives 576 samples for a rectangle of any size, which makes all patches comparable
    // index by index.
    constexpr int grid = 24;
    std::vector<support::Picture::Pixel> samples;
    for (int v = 0; v < grid; ++v) {
        for (int u = 0; u < grid; ++u) {
            // Samples sit at the centres of the cells: across 240 pixels a cell is 10 wide, and
            // the samples run from 5 to 235. None falls on the rectangle's edge, where a
            // neighbour's pixel could be read.
            float const x = rect.min.x + (float(u) + 0.5f) / grid * rect.size.x;
            float const y = rect.min.y + (float(v) + 0.5f) / grid * rect.size.y;
            // Turned over from screen height to picture row, the reverse of what differing() does.
            samples.push_back(picture.at(int(x), picture.height - 1 - int(y)));
        }
    }
    return samples;
}

// The mean over the three channels and all samples, on the pixels' own scale. The samples must not
// be empty, as their number is the divisor.
float brightness(std::vector<support::Picture::Pixel> const& samples)
{
    float sum = 0;
    for (auto const& p : samples)
        sum += float(p.r + p.g + p.b) / 3;
    return sum / float(samples.size());
}

// The share of points at which two patches plainly differ.
float unlike(std::vector<support::Picture::Pixel> const& a, std::vector<support::Picture::Pixel> const& b)
{
    int count = 0;
    // Each comparison adds 0 or 1. The limit of 90 is far above the 24 of differing(), so slight
    // shading does not make two patches unlike. Both must have the same number of samples, which
    // patch() ensures.
    for (std::size_t i = 0; i < a.size(); ++i)
        count += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 90;
    return float(count) / float(a.size());
}

// Of the pixels in area that differ between two frames, the share that the commonest colour of the
// second frame takes: near 1 for a flat rectangle.
float commonestChange(
    support::Picture const& before, support::Picture const& after, platform::ScreenRect const& area)
{
    std::map<int, int> colours;
    int changed = 0;
    for (int y = int(area.min.y); y < int(area.max().y); ++y) {
        for (int x = int(area.min.x); x < int(area.max().x); ++x) {
            auto const p = before.at(x, before.height - 1 - y);
            auto const q = after.at(x, after.height - 1 - y);
            // The same threshold as in differing(), so both agree on what a changed pixel is.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 24)
                continue;
            ++changed;
            // Dividing by 8 leaves five bits a channel, packed into one key: (255, 128, 0) becomes
            // 31, 16, 0 and so 32256. Near shades fall together, and a flat area with slight noise
            // still counts as one colour.
            ++colours[(q.r / 8) << 10 | (q.g / 8) << 5 | (q.b / 8)];
        }
    }
    int most = 0;
    for (auto const& [colour, count] : colours)
        most = std::max(most, count);
    // No change at all gives 0, which passes an upper bound. A caller has to prove separately that
    // something changed.
    return changed > 0 ? float(most) / float(changed) : 0;
}

// Names the receptor in the set of the note skin in use, so the path follows
// GameParameter::NOTE_ID at the time of the call.
std::string receptorPath(int lane)
{
    return playGame + "listNoteTrans/NoteSets/NoteSet_" + std::to_string(GameParameter::NOTE_ID)
        + "/Receptor_" + std::to_string(lane);
}

// A wrong path throws in Game::at with the path in its message. The object must have a screen
// rectangle.
platform::ScreenRect rectOf(std::string const& path)
{
    return *platform::UiRect::screenRectOf(Game::at(path));
}

} // namespace

// Each press is made on a real note, then the popup is isolated by shooting the frame with and
// without its holder. The bounds of the difference are the popup's rectangle as drawn, whatever
// its layout claims.
TEST(Frames, APressShowsItsGradePopupOverThePressedLaneInsideTheScreen)
{
    REQUIRE_SHOTS();
    // Indexed by lane: the third key, W, presses lane 2.
    constexpr platform::Key laneKeys[]
        = { platform::Key::A, platform::Key::S, platform::Key::W, platform::Key::D };
    struct Case {
        char const* name;
        platform::Vector2 screen;
        bool click;
    } const cases[] = {
        { "key at 1080 x 1920", { 1080, 1920 }, false },
        { "click at 1080 x 1920", { 1080, 1920 }, true },
        { "key in the default window", { 414, 736 }, false },
        { "click in the default window", { 414, 736 }, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, since the screen size is set before the boot and the grades
        // below must start from zero.
        Game game("default", {}, c.screen);
        enterRound(game);
        int const lane = stepUntilANoteIsOnTheHitLine(game);
        // Stops on -1 before the lane is used as an index into the keys.
        ASSERT_GE(lane, 0);
        std::string const button = playGame + "LaneButtons/LaneButton_" + std::to_string(lane);
        if (c.click) {
            game.click(button);
        } else {
            // The key is held through one stepped frame, so that the round sees it down before it
            // is released.
            game.engine().keyDown(laneKeys[lane]);
            game.engine().stepFrames(1);
            game.engine().keyUp(laneKeys[lane]);
        }
        // A sum of 1 says that the press hit one note, and with one of the first two grades.
        EXPECT_EQ(theRound().record().grades[0] + theRound().record().grades[1], 1);
        // Grown to its full size and risen.
        game.engine().stepSeconds(0.25);
        auto const with = shot(std::string("popup ") + c.name);
        // No frame is stepped between the two shots, so notes and effects stand still and the
        // popup accounts for the difference.
        Game::at(playGame + "EatEffects").setActive(false);
        auto const without = shot(std::string("no popup ") + c.name);
        Game::at(playGame + "EatEffects").setActive(true);

        // Filled by differing() below if any pixel differs; the check on the pixel count guards
        // the position checks.
        platform::ScreenRect popup;
        int const pixels = differing(with, without, &popup);
        auto const screen = platform::Canvas::screenRect();
        auto const laneRect = *platform::UiRect::screenRectOf(Game::at(button));
        // A popup of about a lane's width, not a few stray pixels.
        EXPECT_GT(pixels, int(laneRect.size.x * laneRect.size.x * 0.05f));
        EXPECT_GE(popup.min.x, screen.min.x);
        EXPECT_LE(popup.max().x, screen.max().x);
        EXPECT_GE(popup.min.y, screen.min.y);
        EXPECT_LE(popup.max().y, screen.max().y);
        // Over the pressed lane, just above its receptor: the arrow stays in sight.
        EXPECT_GE(popup.center().x, laneRect.min.x);
        EXPECT_LE(popup.center().x, laneRect.max().x);
        // ScreenLayout's measures are in canvas units, the popup's bounds in pixels; the scale
        // turns one into the other.
        float const scale = platform::Canvas::scale();
        float const receptorTop = (content::ScreenLayout::hitLineAboveBottom
                                      + content::ScreenLayout::receptorSide(GameParameter::NOTE_ID) / 2)
            * scale;
        // One pixel of slack takes up rounding. Together with the next check this keeps the
        // popup's lower edge within 150 canvas units above the receptor.
        EXPECT_GE(popup.min.y, receptorTop - 1);
        EXPECT_LT(popup.min.y, receptorTop + 150 * scale);
    }
}

// A note's share of the frame is measured by hiding it and counting the pixels that change. Both
// notes are on the way in the same frame, so the opponent's zero cannot come from a note that has
// not yet spawned.
TEST(Frames, ThePlayersNotesAreDrawnAndTheOpponentsAreNot)
{
    REQUIRE_SHOTS();
    Game game;
    enterRound(game);
    float const hitLine = 200 - GameParameter::GetScreeHeight();
    // A note of each side between the spawn line and the receptors.
    auto onTheWay = [&](bool player) -> NoteItem* {
        for (auto* note : platform::Component::findObjectsOfType<NoteItem>()) {
            float const y = note->transform().localPosition().y;
            // Keeps clear of both ends of the lane: with the hit line at -1720 the note must be
            // between -1320 and -300, so neither the spawn edge nor a receptor hides part of it.
            if (note->mustClick == player && y < -300 && y > hitLine + 400)
                return note;
        }
        return nullptr;
    };
    // Both sides are asked for in the same frame. A note found earlier might have scrolled out of
    // the window by the time the other came.
    for (int frame = 0; frame < 60 * 30 && !(onTheWay(true) && onTheWay(false)); ++frame)
        game.engine().stepFrames(1);
    // Fetched again after the loop; no frame is stepped from here on, so the pointers and the
    // picture stay in step.
    auto* player = onTheWay(true);
    auto* opponent = onTheWay(false);
    ASSERT_TRUE(player && opponent);
    auto const seen = shot("notes");
    // What each note adds to the frame.
    auto added = [&](NoteItem& note) {
        // The note is shown again after its shot, so the next one is also compared with the full
        // frame.
        note.gameObject().setActive(false);
        int const pixels = differing(seen, shot("notes without one"));
        note.gameObject().setActive(true);
        return pixels;
    };
    auto const side = platform::UiRect::screenRectOf(player->gameObject())->size.x;
    // At least a fifth of the note's square: a side of 100 pixels asks for more than 2000 changed
    // pixels. The arrow does not fill its square, so the full area cannot be expected.
    EXPECT_GT(added(*player), int(side * side * 0.2f));
    EXPECT_EQ(added(*opponent), 0);
}

// Reads the objects without drawing, so it also runs in a build without a renderer.
TEST(Frames, EverySliderOfTheScenesHasAFill)
{
    Game game;
    auto const sliders
        = platform::Component::findObjectsOfType<platform::Slider>(platform::IncludeInactive::Yes);
    // Without a minimum, a search that found no sliders would pass the loop below untested.
    EXPECT_GE(sliders.size(), 2u);
    for (auto* slider : sliders) {
        SCOPED_TRACE(slider->gameObject().name());
        ASSERT_NE(slider->fillRect(), nullptr);
        EXPECT_NE(slider->fillRect()->getComponent<platform::Image>(), nullptr);
    }
}

TEST(Frames, TheHealthBarsFillFollowsTheHealth)
{
    REQUIRE_SHOTS();
    Game game;
    enterRound(game);
    game.engine().stepSeconds(1);
    auto& health = *theRound().sldScore;
    float const width = platform::UiRect::screenRectOf(health.gameObject())->size.x;
    // The bar runs from 0 to 4: on a width of 300 pixels the values fill 37.5, 150 and 300, each
    // within 2 pixels.
    for (float value : { 0.5f, 2.0f, 4.0f }) {
        SCOPED_TRACE(value);
        health.setValue(value);
        // The new value needs a frame to reach the fill before the shot.
        game.engine().stepFrames(1);
        EXPECT_NEAR(filledPixels(shot("health " + std::to_string(value)), health), width * value / 4, 2);
    }
}

TEST(Frames, TheHomeTimeSlidersFillFollowsTheSong)
{
    REQUIRE_SHOTS();
    Game game;
    auto& home = *MusicPlayerState::instance;
    // Playing first gives the player its clip, whose length is needed below; pausing then keeps
    // the song from running on past the times set by hand.
    home.PlayMusic();
    home.PauseMusic();
    auto& player = *home.musicPlayer;
    float const length = player.clip()->length();
    // Makes sure that 60 s lies inside the song, and that the length can be divided by.
    ASSERT_GT(length, 60);
    float const width = platform::UiRect::screenRectOf(home.sldTime->gameObject())->size.x;
    for (float seconds : { 0.0f, 60.0f }) {
        SCOPED_TRACE(seconds);
        player.setTime(seconds);
        game.engine().stepFrames(2);
        // The fill is the time's share of the song: 60 s of a 120 s song would fill half the bar.
        // At 0 the bar must be empty to within 2 pixels.
        EXPECT_NEAR(filledPixels(shot("home at " + std::to_string(seconds)), *home.sldTime),
            width * seconds / length, 2);
    }
}

// Leaves a round while a count is on screen, enters the song again and looks for a remnant. The
// second look comes half a second in, when no count is due yet.
TEST(Frames, NoCountdownPictureIsLeftFromARoundLeftEarly)
{
    REQUIRE_SHOTS();
    Game game;
    enterRound(game);
    game.engine().stepSeconds(2.5); // The countdown shows "2".
    auto const& countdown = Game::at(playScreen + "Countdown");
    // The check means something only if a count was really up when the round was left.
    ASSERT_TRUE(countdown.activeSelf());
    // Space ends the round and brings the win panel, whose exit button is clicked below. Down and
    // up each get a frame of their own.
    game.engine().keyDown(platform::Key::Space);
    game.engine().stepFrames(1);
    game.engine().keyUp(platform::Key::Space);
    game.engine().stepFrames(1);
    game.click(playScreen + "WinPanel/BtnExit");
    game.engine().stepSeconds(0.5);
    // The exit leads back to the song list, so the song is clicked directly, without the home
    // screen's tab.
    game.click("Canvas/SongListScreen/Viewport/Content/Song_55/btnPlay");
    game.engine().stepSeconds(0.5);
    // What the countdown would add to this frame: nothing, before the first count.
    auto const seen = shot("second round");
    // Hiding the countdown must change no pixel. Comparing frames also catches a picture left
    // visible, which the object's state alone would not tell.
    Game::at(playScreen + "Countdown").setActive(false);
    EXPECT_EQ(differing(seen, shot("second round without the countdown")), 0);
}

TEST(Frames, NoCountdownShowsOverTheWinPanelOfARoundEndedDuringIt)
{
    REQUIRE_SHOTS();
    Game game("default", {}, { 414, 736 });
    enterRound(game);
    game.engine().stepSeconds(1.5); // The countdown shows "3".
    game.engine().keyDown(platform::Key::Space);
    game.engine().stepFrames(1);
    game.engine().keyUp(platform::Key::Space);
    auto& countdown = Game::at(playScreen + "Countdown");
    // Each later count's time, with its picture grown.
    for (int count = 2; count >= 0; --count) {
        SCOPED_TRACE(count);
        game.engine().stepSeconds(1);
        // The panel must still be up, or an unchanged frame would prove nothing about it.
        ASSERT_TRUE(Game::at(playScreen + "WinPanel").activeSelf());
        auto const seen = shot("win panel at count " + std::to_string(count));
        // The state found is put back after the shot, so the measurement does not alter what the
        // next count starts from.
        bool const shown = countdown.activeSelf();
        countdown.setActive(false);
        EXPECT_EQ(differing(seen, shot("win panel without a countdown")), 0);
        countdown.setActive(shown);
    }
}

// The part of the frame that belongs to the note is found by hiding it while its key is held. Its
// lowest drawn pixel is then compared with the receptor's centre.
TEST(Frames, NothingOfAHeldLongNoteIsDrawnBelowTheHitLine)
{
    REQUIRE_SHOTS();
    constexpr platform::Key laneKeys[]
        = { platform::Key::A, platform::Key::S, platform::Key::W, platform::Key::D };
    for (platform::Vector2 screen : { platform::Vector2 { 414, 736 }, platform::Vector2 { 1080, 1920 } }) {
        SCOPED_TRACE(screen.x);
        Game game("default", {}, screen);
        enterRound(game);
        auto& play = theRound();
        float const hitLine = 200 - GameParameter::GetScreeHeight();
        // A long note of the player's, long enough to be held a while, on the hit line.
        NoteItem* held = nullptr;
        for (int frame = 0; frame < 60 * 40 && !held; ++frame) {
            game.engine().stepFrames(1);
            // Every loop condition includes !held, so the search stops at the first match and no
            // further frame moves the note off the line.
            for (int lane = 0; lane < 4 && play.started && !held; ++lane) {
                auto const& queue = play.listNodeItem[static_cast<std::size_t>(lane)];
                if (queue.empty() || !queue.front().alive())
                    continue;
                auto& head = *queue.front();
                if (head.type == NoteType::LONG && head.duration >= 500 && head.status == Status::CAN_EAT
                    && std::abs(head.transform().localPosition().y - hitLine) <= 12)
                    held = &head;
            }
        }
        ASSERT_NE(held, nullptr);
        // The lane comes from the note itself, as the search's lane variable is gone by now.
        int const lane = held->direct;
        game.engine().keyDown(laneKeys[lane]);
        game.engine().stepSeconds(0.3);
        ASSERT_EQ(held->status, Status::EATING);
        // The head has to be well past the line, more than 100 units. Only then would a note drawn
        // in full show below it, and the check below have something to catch.
        ASSERT_LT(held->transform().localPosition().y, hitLine - 100);

        auto const seen = shot("held note " + std::to_string(int(screen.x)));
        held->gameObject().setActive(false);
        auto const without = shot("without the held note " + std::to_string(int(screen.x)));
        held->gameObject().setActive(true);
        platform::ScreenRect drawn;
        // Stops when the note adds nothing, as the rectangle would then be unset.
        ASSERT_GT(differing(seen, without, &drawn), 0);
        // The receptor's centre marks the hit line on screen; one pixel is allowed for rounding.
        auto const receptor = rectOf(receptorPath(lane));
        EXPECT_GE(drawn.min.y, receptor.center().y - 1);
        game.engine().keyUp(laneKeys[lane]);
    }
}

TEST(Frames, GradeLabelsAreLegibleAndNeverTouchTheNextLanes)
{
    REQUIRE_SHOTS();
    // About (255, 214, 69) in bytes, the colour of the grade 0 that is spawned below.
    platform::Color const perfect { 1, 0.84f, 0.27f, 1 };
    for (platform::Vector2 screen : { platform::Vector2 { 414, 736 }, platform::Vector2 { 1080, 1920 } }) {
        SCOPED_TRACE(screen.x);
        Game game("default", {}, screen);
        enterRound(game);
        // Long enough to be past the countdown, whose last count is up at about 4.5 s, so no count
        // covers the labels.
        game.engine().stepSeconds(7);
        // The longest word on every lane at once, grown to full size.
        for (int lane = 0; lane < 4; ++lane)
            theRound().SpawnEatEffect(0, lane);
        game.engine().stepSeconds(0.25);
        auto const all = shot("grades " + std::to_string(int(screen.x)));
        auto& holder = Game::at(playGame + "EatEffects").transform();
        std::vector<platform::ScreenRect> labels;
        for (std::size_t i = 0; i < holder.childCount(); ++i) {
            auto& popup = holder.child(i).gameObject();
            // The holder may keep popups that are not in use; these are inactive and would add
            // nothing to the frame.
            if (!popup.activeSelf())
                continue;
            // One label is hidden at a time and shown again afterwards, so each rectangle bounds a
            // single label.
            popup.setActive(false);
            platform::ScreenRect label;
            EXPECT_GT(differing(all, shot("grades without one"), &label), 0);
            popup.setActive(true);
            labels.push_back(label);
        }
        ASSERT_EQ(labels.size(), 4u);
        // Children need not be in lane order. Sorted by left edge, each label is followed by its
        // neighbour on the right.
        std::sort(
            labels.begin(), labels.end(), [](auto const& a, auto const& b) { return a.min.x < b.min.x; });
        for (std::size_t i = 0; i < labels.size(); ++i) {
            SCOPED_TRACE(i);
            // The letters themselves, in the grade's colour, at least 12 px high.
            int rows = 0;
            // Counts rows that hold at least one pixel of the grade's colour, within a tolerance
            // of 40. An outline or shadow in another colour widens the label's rectangle but adds
            // no rows.
            for (int y = int(labels[i].min.y); y < int(labels[i].max().y); ++y) {
                platform::ScreenRect const row { { labels[i].min.x, float(y) }, { labels[i].size.x, 1 } };
                rows += all.count(row, [&](auto pixel) { return support::near(pixel, perfect, 40); }) > 0;
            }
            // A fixed number of pixels, not scaled with the screen, so the small window is the
            // harder case.
            EXPECT_GE(rows, 12);
            if (i + 1 < labels.size()) {
                // The right edge is one past the last pixel, so a strict comparison leaves a free
                // column: a label ending in column 99 has its edge at 100, and the next must begin
                // at 101 or later.
                EXPECT_LT(labels[i].max().x, labels[i + 1].min.x);
            }
        }
    }
}

// Compares each lane's receptor with a note of the player's in the same frame, so both are drawn
// under the same conditions. Difference in shape and difference in brightness are checked apart.
TEST(Frames, ReceptorsAtRestAreUnlikeTheNotesOfTheirLanes)
{
    REQUIRE_SHOTS();
    for (platform::Vector2 screen : { platform::Vector2 { 414, 736 }, platform::Vector2 { 1080, 1920 } }) {
        SCOPED_TRACE(screen.x);
        Game game("default", {}, screen);
        enterRound(game);
        float const hitLine = 200 - GameParameter::GetScreeHeight();
        std::array<bool, 4> seen {};
        for (int frame = 0; frame < 60 * 40 && !(seen[0] && seen[1] && seen[2] && seen[3]); ++frame) {
            game.engine().stepFrames(1);
            for (auto* note : platform::Component::findObjectsOfType<NoteItem>()) {
                float const y = note->transform().localPosition().y;
                // Skips the opponent's notes, lanes already measured and notes near either end.
                // The 600 units above the hit line keep the note from overlapping the receptor it
                // is compared with.
                if (!note->mustClick || seen[std::size_t(note->direct)] || y > -400 || y < hitLine + 600)
                    continue;
                SCOPED_TRACE(note->direct);
                // Marked before the checks, so a lane is measured once even when a check fails.
                seen[std::size_t(note->direct)] = true;
                auto const frameShot = shot("a note above its receptor");
                auto const notePatch = patch(frameShot, *platform::UiRect::screenRectOf(note->gameObject()));
                auto const receptorPatch = patch(frameShot, rectOf(receptorPath(note->direct)));
                // More than a quarter of the points, that is over 144 of 576, must plainly differ.
                EXPECT_GT(unlike(notePatch, receptorPatch), 0.25f);
                EXPECT_LT(brightness(receptorPatch), 0.7f * brightness(notePatch));
            }
        }
        // Fails when the frames ran out before every lane had a note, which would otherwise pass
        // unnoticed.
        EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    }
}

TEST(Frames, APressedReceptorLightsUpInItsOwnPictureWithNoFlatSquare)
{
    REQUIRE_SHOTS();
    constexpr platform::Key laneKeys[]
        = { platform::Key::A, platform::Key::S, platform::Key::W, platform::Key::D };
    // A key, a pointer on the lane's button, and a key kept down on a long note: three ways to
    // light a receptor, each tried in a game of its own.
    enum class Press { Key, Pointer, Hold };
    for (platform::Vector2 screen : { platform::Vector2 { 414, 736 }, platform::Vector2 { 1080, 1920 } }) {
        for (Press press : { Press::Key, Press::Pointer, Press::Hold }) {
            SCOPED_TRACE(std::to_string(int(screen.x)) + " press " + std::to_string(int(press)));
            Game game("default", {}, screen);
            enterRound(game);
            game.engine().stepSeconds(7);
            auto& play = theRound();
            float const hitLine = 200 - GameParameter::GetScreeHeight();
            // The plain presses need no note, so any lane serves. A hold takes the lane in which a
            // long note arrives.
            int lane = 1;
            if (press == Press::Hold) {
                // A long note of the player's on the hit line.
                lane = -1;
                for (int frame = 0; frame < 60 * 40 && lane < 0; ++frame) {
                    game.engine().stepFrames(1);
                    for (int l = 0; l < 4 && lane < 0; ++l) {
                        auto const& queue = play.listNodeItem[std::size_t(l)];
                        if (!queue.empty() && queue.front().alive() && queue.front()->type == NoteType::LONG
                            && queue.front()->duration >= 500 && queue.front()->status == Status::CAN_EAT
                            && std::abs(queue.front()->transform().localPosition().y - hitLine) <= 12)
                            lane = l;
                    }
                }
                ASSERT_GE(lane, 0);
            }
            // The rectangle and the picture at rest are taken before the press and serve as the
            // reference for both the lit and the released state.
            auto const receptor = rectOf(receptorPath(lane));
            auto const rest = shot("receptors at rest");
            auto const pad = rectOf(playGame + "LaneButtons/LaneButton_" + std::to_string(lane)).center();
            if (press == Press::Pointer)
                game.engine().pointerDown(pad);
            else
                game.engine().keyDown(laneKeys[lane]);
            game.engine().stepFrames(1);
            if (press == Press::Hold) {
                game.engine().stepSeconds(0.3);
                // The hold must still be going on when the shot is taken, after 0.3 s and not just
                // at the first contact.
                ASSERT_TRUE(play.clicking[std::size_t(lane)]);
            }
            auto const pressed = shot("a pressed receptor");
            auto const restPatch = patch(rest, receptor);
            auto const litPatch = patch(pressed, receptor);
            // Unlike and brighter are both needed: a resting mean of 80 has to rise above 104.
            EXPECT_GT(unlike(restPatch, litPatch), 0.25f);
            EXPECT_GT(brightness(litPatch), 1.3f * brightness(restPatch));
            // Round the receptor, where a glow may show: nothing there is one flat colour.
            float const side = content::ScreenLayout::effectSide() * platform::Canvas::scale();
            platform::ScreenRect const around {
                { receptor.center().x - side / 2, receptor.center().y - side / 2 }, { side, side }
            };
            // A flat square laid over the receptor would give one colour most of the changed
            // pixels. The two checks above make sure that there is a change to judge.
            EXPECT_LT(commonestChange(rest, pressed, around), 0.5f);
            if (press == Press::Pointer)
                game.engine().pointerUp(pad);
            else
                game.engine().keyUp(laneKeys[lane]);
            // Released (and a click's pulse over), it is at rest again.
            game.engine().stepSeconds(0.3);
            // Under a twentieth of the points may still differ, at most 28 of 576, which leaves
            // room for small things passing by.
            EXPECT_LT(unlike(restPatch, patch(shot("released"), receptor)), 0.05f);
        }
    }
}
