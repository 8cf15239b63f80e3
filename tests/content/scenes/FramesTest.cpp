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

#include <cmath>
#include <string>

namespace {

using scenetest::Game;

std::string const playScreen = "Canvas/PlayScreen/";
std::string const playGame = playScreen + "PlayGame/";

// Skips the test where this build cannot draw frames.
#define REQUIRE_SHOTS()                                                                                      \
    if (!support::canShoot())                                                                                \
    GTEST_SKIP() << "no desktop renderer in this build"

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
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            auto p = a.at(x, y);
            auto q = b.at(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 24)
                continue;
            ++count;
            float const up = float(a.height - 1 - y);
            left = std::min(left, float(x));
            right = std::max(right, float(x + 1));
            bottom = std::min(bottom, up);
            top = std::max(top, up + 1);
        }
    }
    if (bounds && count > 0)
        *bounds = { { left, bottom }, { right - left, top - bottom } };
    return count;
}

// Pixels of the slider's fill colour along the middle row of its bar.
int filledPixels(support::Picture const& picture, platform::Slider const& slider)
{
    auto const bar = *platform::UiRect::screenRectOf(slider.gameObject());
    auto const colour = slider.fillRect()->getComponent<platform::Image>()->color();
    platform::ScreenRect const row { { bar.min.x, std::floor(bar.center().y) }, { bar.size.x, 1 } };
    return picture.count(row, [&](auto pixel) { return support::near(pixel, colour); });
}

PlayState& theRound()
{
    return *platform::Component::findObjectOfType<PlayState>(platform::IncludeInactive::Yes);
}

void enterRound(Game& game)
{
    game.open("btnSelectSong");
    game.click("Canvas/SongListScreen/Viewport/Content/Song_55/btnPlay");
}

// Steps until a lane's head note is on the hit line, within a frame's scroll; -1 when none comes.
int stepUntilANoteIsOnTheHitLine(Game& game)
{
    auto& play = theRound();
    float const hitLine = 200 - GameParameter::GetScreeHeight();
    for (int frame = 0; frame < 60 * 30; ++frame) {
        for (int lane = 0; lane < 4 && play.started; ++lane) {
            auto const& queue = play.listNodeItem[static_cast<std::size_t>(lane)];
            if (!queue.empty() && queue.front().alive() && queue.front()->status == Status::CAN_EAT
                && std::abs(queue.front()->transform().localPosition().y - hitLine) <= 12)
                return lane;
        }
        game.engine().stepFrames(1);
    }
    return -1;
}

} // namespace

TEST(Frames, APressShowsItsGradePopupOverThePressedLaneInsideTheScreen)
{
    REQUIRE_SHOTS();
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
        Game game("default", {}, c.screen);
        enterRound(game);
        int const lane = stepUntilANoteIsOnTheHitLine(game);
        ASSERT_GE(lane, 0);
        std::string const button = playGame + "LaneButtons/LaneButton_" + std::to_string(lane);
        if (c.click) {
            game.click(button);
        } else {
            game.engine().keyDown(laneKeys[lane]);
            game.engine().stepFrames(1);
            game.engine().keyUp(laneKeys[lane]);
        }
        EXPECT_EQ(theRound().record().grades[0] + theRound().record().grades[1], 1);
        // Grown to its full size and risen.
        game.engine().stepSeconds(0.25);
        auto const with = shot(std::string("popup ") + c.name);
        Game::at(playGame + "EatEffects").setActive(false);
        auto const without = shot(std::string("no popup ") + c.name);
        Game::at(playGame + "EatEffects").setActive(true);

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
        // Over the pressed lane, at the hit line above the bottom.
        EXPECT_GE(popup.center().x, laneRect.min.x);
        EXPECT_LE(popup.center().x, laneRect.max().x);
        float const hitLine = content::ScreenLayout::hitLineAboveBottom * platform::Canvas::scale();
        EXPECT_LT(popup.min.y, hitLine + 100 * platform::Canvas::scale());
        EXPECT_GT(popup.max().y, hitLine);
    }
}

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
            if (note->mustClick == player && y < -300 && y > hitLine + 400)
                return note;
        }
        return nullptr;
    };
    for (int frame = 0; frame < 60 * 30 && !(onTheWay(true) && onTheWay(false)); ++frame)
        game.engine().stepFrames(1);
    auto* player = onTheWay(true);
    auto* opponent = onTheWay(false);
    ASSERT_TRUE(player && opponent);
    auto const seen = shot("notes");
    // What each note adds to the frame.
    auto added = [&](NoteItem& note) {
        note.gameObject().setActive(false);
        int const pixels = differing(seen, shot("notes without one"));
        note.gameObject().setActive(true);
        return pixels;
    };
    auto const side = platform::UiRect::screenRectOf(player->gameObject())->size.x;
    EXPECT_GT(added(*player), int(side * side * 0.2f));
    EXPECT_EQ(added(*opponent), 0);
}

TEST(Frames, EverySliderOfTheScenesHasAFill)
{
    Game game;
    auto const sliders
        = platform::Component::findObjectsOfType<platform::Slider>(platform::IncludeInactive::Yes);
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
    for (float value : { 0.5f, 2.0f, 4.0f }) {
        SCOPED_TRACE(value);
        health.setValue(value);
        game.engine().stepFrames(1);
        EXPECT_NEAR(filledPixels(shot("health " + std::to_string(value)), health), width * value / 4, 2);
    }
}

TEST(Frames, TheHomeTimeSlidersFillFollowsTheSong)
{
    REQUIRE_SHOTS();
    Game game;
    auto& home = *MusicPlayerState::instance;
    home.PlayMusic();
    home.PauseMusic();
    auto& player = *home.musicPlayer;
    float const length = player.clip()->length();
    ASSERT_GT(length, 60);
    float const width = platform::UiRect::screenRectOf(home.sldTime->gameObject())->size.x;
    for (float seconds : { 0.0f, 60.0f }) {
        SCOPED_TRACE(seconds);
        player.setTime(seconds);
        game.engine().stepFrames(2);
        EXPECT_NEAR(filledPixels(shot("home at " + std::to_string(seconds)), *home.sldTime),
            width * seconds / length, 2);
    }
}

TEST(Frames, NoCountdownPictureIsLeftFromARoundLeftEarly)
{
    REQUIRE_SHOTS();
    Game game;
    enterRound(game);
    game.engine().stepSeconds(2.5); // The countdown shows "2".
    auto const& countdown = Game::at(playScreen + "Countdown");
    ASSERT_TRUE(countdown.activeSelf());
    game.engine().keyDown(platform::Key::Space);
    game.engine().stepFrames(1);
    game.engine().keyUp(platform::Key::Space);
    game.engine().stepFrames(1);
    game.click(playScreen + "WinPanel/BtnExit");
    game.engine().stepSeconds(0.5);
    game.click("Canvas/SongListScreen/Viewport/Content/Song_55/btnPlay");
    game.engine().stepSeconds(0.5);
    // What the countdown would add to this frame: nothing, before the first count.
    auto const seen = shot("second round");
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
        ASSERT_TRUE(Game::at(playScreen + "WinPanel").activeSelf());
        auto const seen = shot("win panel at count " + std::to_string(count));
        bool const shown = countdown.activeSelf();
        countdown.setActive(false);
        EXPECT_EQ(differing(seen, shot("win panel without a countdown")), 0);
        countdown.setActive(shown);
    }
}
