// Scripts of timed actions: the format, its errors, and replay through the pointer and the keys.
#include "app/ActionScript.h"
#include "Game/Scripts/PlayState.h"
#include "app/GameBoot.h"
#include "app/RoundBot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/graph/StateGraph.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FrameShots.h"

#include <gtest/gtest.h>

#include <filesystem>

using Kind = app::ActionScript::Action::Kind;

TEST(ActionScript, ReadsEveryAction)
{
    std::string const text = "# a comment\n"
                             "wait 1.5\n"
                             "\n"
                             "click Canvas/Play Screen/Btn  # trailing comment\n"
                             "press A/B\nrelease A/B\n"
                             "key Space\nkeydown Left\nkeyup F1\n"
                             "pause on\nfocus off\nframes 3\nquit\n"
                             "shot frames/a shot.png\n";
    auto script = app::ActionScript::parse(text);
    if (!support::canShoot()) {
        // Without the desktop renderer a shot is refused when the script is read, by its line.
        ASSERT_FALSE(script.ok());
        EXPECT_NE(script.error().message.find("script line 14:"), std::string::npos) << script.error().message;
        return;
    }
    ASSERT_TRUE(script.ok()) << script.error().message;
    auto const& actions = script->actions();
    std::vector<Kind> kinds;
    for (auto const& action : actions)
        kinds.push_back(action.kind);
    EXPECT_EQ(kinds,
        (std::vector<Kind> { Kind::Wait, Kind::Click, Kind::Press, Kind::Release, Kind::KeyTap, Kind::KeyDown,
            Kind::KeyUp, Kind::Pause, Kind::Focus, Kind::Frames, Kind::Quit, Kind::Shot }));
    EXPECT_DOUBLE_EQ(actions[0].seconds, 1.5);
    EXPECT_EQ(actions[1].path, "Canvas/Play Screen/Btn");
    EXPECT_EQ(actions[4].key, platform::Key::Space);
    EXPECT_TRUE(actions[7].flag);
    EXPECT_FALSE(actions[8].flag);
    EXPECT_EQ(actions[9].frames, 3);
    EXPECT_EQ(actions[11].path, "frames/a shot.png");
}

TEST(ActionScript, NamesTheLineOfABadAction)
{
    struct Case {
        char const* text;
        char const* message;
    };
    constexpr Case cases[] {
        { "wait 1\nwait soon\n", "script line 2: wait needs a number" },
        { "wait -1\n", "script line 1: wait needs a number" },
        // Out of range numbers are refused before anything converts them.
        { "wait 1\nwait 3e33\n", "script line 2: wait needs a number of seconds from 0 to 86400" },
        { "wait inf\n", "script line 1: wait needs a number" },
        { "wait nan\n", "script line 1: wait needs a number" },
        { "frames 1e300\n", "script line 1: frames needs a whole number of frames from 0 to 5184000" },
        { "frames 2.5\n", "script line 1: frames needs a whole number" },
        { "frames 1e\n", "script line 1: frames needs a whole number" },
        { "click\n", "script line 1: click needs the path" },
        { "key Banana\n", "script line 1: unknown key \"Banana\"" },
        { "pause maybe\n", "script line 1: pause needs on or off" },
        { "\n\njump 3\n", "script line 3: unknown action \"jump\"" },
        { "shot\n", "script line 1: shot needs the name of a PNG file" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        auto script = app::ActionScript::parse(c.text);
        ASSERT_FALSE(script.ok());
        EXPECT_NE(script.error().message.find(c.message), std::string::npos) << script.error().message;
    }
}

// Builds the smallest screen that can take a click, then runs one script over it that holds both
// good actions and a click that must fail.
TEST(ActionScript, ClicksAnObjectByItsPathAndTapsKeys)
{
    support::EngineHarness harness;
    platform::GameObject::create("EventSystem")->addComponent<platform::EventSystem>();
    auto& canvas = *platform::GameObject::create("Canvas");
    canvas.addComponent<platform::Canvas>();
    auto& screen = *platform::GameObject::create("Screen");
    // The parent links make the path: find() is given the names from the root down, joined by
    // slashes, here Canvas/Screen/Button.
    screen.transform().setParent(&canvas.transform());
    screen.addComponent<platform::UiRect>().setSize({ 1080, 1920 });
    auto& object = *platform::GameObject::create("Button");
    object.transform().setParent(&screen.transform());
    object.addComponent<platform::UiRect>().setSize({ 200, 100 });
    object.addComponent<platform::Image>();
    auto& button = object.addComponent<platform::Button>();
    int clicks = 0;
    // The listener holds the local counter by reference, so it is valid only while this test body
    // runs.
    button.onClick().addListener([&clicks] { ++clicks; });

    EXPECT_EQ(app::ActionScript::find("Canvas/Screen/Button"), &object);
    // A path that leads nowhere gives a null pointer, which callers have to check before use.
    EXPECT_EQ(app::ActionScript::find("Canvas/Nothing"), nullptr);

    // The last click has no target on purpose: the script must still reach its end and count one
    // failure instead of stopping.
    auto parsed
        = app::ActionScript::parse("wait 0.5\nclick Canvas/Screen/Button\nkey Space\nclick Canvas/Gone\n");
    ASSERT_TRUE(parsed.ok());
    // step() advances the script, so it is moved out into a variable of its own; the parse result
    // is not read again.
    auto script = std::move(parsed.value());
    bool spaceUp = false;
    // The cap of 120 frames turns a script that never finishes into a failed check below instead
    // of a hung test.
    for (int frame = 0; frame < 120 && !script.finished(); ++frame) {
        // The script acts first and the frame runs after it, so the input it sets is there for
        // that frame to handle.
        script.step(harness.engine());
        harness.stepFrames(1);
        // A key's release may show for a single frame, so it is sampled after each one and kept
        // once seen.
        spaceUp = spaceUp || platform::Input::keyUp(platform::Key::Space);
    }
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(spaceUp);
    // Only the click on Canvas/Gone fails; the button click and the key tap add nothing to the
    // count.
    EXPECT_EQ(script.failures(), 1);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "no object on screen at \"Canvas/Gone\""));
}

TEST(ActionScript, ShotWritesTheFrameThatHasJustRun)
{
    if (!support::canShoot())
        GTEST_SKIP() << "no desktop renderer in this build";
    support::EngineHarness harness;
    auto& canvas = *platform::GameObject::create("Canvas");
    canvas.addComponent<platform::Canvas>();
    auto& object = *platform::GameObject::create("Box");
    object.transform().setParent(&canvas.transform());
    object.addComponent<platform::UiRect>().setSize({ 600, 600 });
    auto& image = object.addComponent<platform::Image>();
    image.setColor(platform::Color::red());

    auto const before = (harness.dataFolder() / "before.png").string();
    auto const after = (harness.dataFolder() / "after.png").string();
    auto const lost = (harness.dataFolder() / "none" / "lost.png").string();
    auto parsed = app::ActionScript::parse(
        "frames 1\nshot " + before + "\nframes 2\nshot " + after + "\nshot " + lost + "\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    auto script = std::move(parsed.value());
    for (int frame = 0; frame < 10 && !script.finished(); ++frame) {
        script.step(harness.engine());
        harness.stepFrames(1);
        // Turned green once the first shot is written: the second one shows it.
        if (std::filesystem::exists(before))
            image.setColor(platform::Color::green());
    }
    ASSERT_TRUE(script.finished());
    auto centre
        = [](support::Picture const& picture) { return picture.at(picture.width / 2, picture.height / 2); };
    auto first = support::readPng(before);
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(first->width, 1080);
    EXPECT_EQ(first->height, 1920);
    EXPECT_TRUE(support::near(centre(*first), platform::Color::red()));
    auto second = support::readPng(after);
    ASSERT_TRUE(second.ok()) << second.error().message;
    EXPECT_TRUE(support::near(centre(*second), platform::Color::green()));
    // A shot that cannot be written is a failure of its line; the script goes on.
    EXPECT_EQ(script.failures(), 1);
    EXPECT_TRUE(harness.log().contains(platform::LogLevel::Error, "script line 5:"));
}

TEST(RoundBot, ReadsTimedKeysInTimeOrder)
{
    auto keys = app::RoundBot::parseKeys("2.5 up A\n# comment\n1 down A\n3 down Space\n");
    ASSERT_TRUE(keys.ok()) << keys.error().message;
    ASSERT_EQ(keys->size(), 3u);
    EXPECT_DOUBLE_EQ((*keys)[0].seconds, 1);
    EXPECT_TRUE((*keys)[0].down);
    EXPECT_EQ((*keys)[1].key, platform::Key::A);
    EXPECT_FALSE((*keys)[1].down);
    EXPECT_EQ((*keys)[2].key, platform::Key::Space);

    for (char const* bad : { "1 hold A\n", "x down A\n", "1 down Banana\n", "1 down\n", "inf down A\n",
             "1e300 down A\n", "-1 down A\n", "nan up A\n" }) {
        SCOPED_TRACE(bad);
        auto refused = app::RoundBot::parseKeys(std::string("0 down A\n") + bad);
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.error().message.find("key file line 2"), std::string::npos)
            << refused.error().message;
    }
}

TEST(ActionScript, DrivesTheGameFromTheBootScene)
{
    support::EngineHarness harness;
    app::GameBoot::start(harness.engine());
    // To the song list, into song 55's round, out of it with Space, and back through the win panel.
    auto parsed = app::ActionScript::parse("wait 4\n"
                                           "click Canvas/MusicPlayer/btnSelectSong\n"
                                           "wait 1\n"
                                           "click Canvas/SongListScreen/Viewport/Content/Song_55/btnPlay\n"
                                           "wait 3\n"
                                           "key Space\n"
                                           "wait 1\n"
                                           "click Canvas/PlayScreen/WinPanel/BtnExit\n"
                                           "wait 1\n");
    ASSERT_TRUE(parsed.ok());
    auto script = std::move(parsed.value());
    PlayState* round = nullptr;
    bool sawRound = false;
    // The waits add up to 4 + 1 + 3 + 1 + 1 = 10 seconds. The cap is 1200 frames, or 20 seconds at
    // 60 frames a second, which leaves room for the clicks and the key.
    for (int frame = 0; frame < 60 * 20 && !script.finished(); ++frame) {
        script.step(harness.engine());
        harness.stepFrames(1);
        app::GameBoot::settleWorkers(harness.engine());
        // Looked up again after each frame, since there may be no round yet, and with inactive
        // objects included so that a hidden one is still found.
        round = platform::Component::findObjectOfType<PlayState>(platform::IncludeInactive::Yes);
        // The state has to be caught while the script runs: by its end the machine has moved on to
        // SelectSongState. The null check comes first because early frames may find no round.
        sawRound = sawRound || (round && round->gameStateMachine->currentStateName() == "PlayState");
    }
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(script.failures(), 0);
    EXPECT_TRUE(sawRound);
    ASSERT_NE(round, nullptr);
    // Leaving the round with Space is recorded as a win, not as a loss or an unfinished round.
    EXPECT_EQ(round->record().result, RoundRecord::Result::Won);
    EXPECT_EQ(round->gameStateMachine->currentStateName(), "SelectSongState");
}
