// The song list and the skin screen played as a player would: pointer clicks on the tabs, tiles and
// buttons of the booted game, with the simulated mediation answering.
#include "1QueltaSDK/Network/NetSdk/Hublo/NetManager.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/NetMonobehavior.h"
#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"
#include "Game/Scripts/EffectMediator.h"
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "Umbo/Audio/Scripts/Audio.h"
#include "content/ContentSetup.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scenes.h"
#include "platform/media/Animator.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "tests/1QueltaSDK/SdkHarness.h"
#include "tests/content/scenes/BootedGame.h"
#include "tests/support/SocketPeer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using scenetest::Game;

// Both prefixes end in a slash so that a child's name can be appended directly. The place that
// needs the list's own object cuts the slash off again.
std::string const skins = "Canvas/SkinScreen/";
std::string const songs = "Canvas/SongListScreen/Viewport/Content/";

// 1 is the top of the list and 0 the bottom.
float listPosition()
{
    return Game::at("Canvas/SongListScreen/Viewport")
        .getComponent<platform::ScrollView>()
        ->verticalNormalizedPosition();
}

// The colour tells the current song: its title is green and the others are white.
platform::Color title(int song)
{
    return Game::at(songs + "Song_" + std::to_string(song) + "/txtSongName")
        .getComponent<platform::Text>()
        ->color();
}

// In the order characters, notes, effects, each as "unlocked/total". The tests pick single entries
// by that position.
std::vector<std::string> counters()
{
    return { Game::text(skins + "txtCharSkinCount"), Game::text(skins + "txtNoteSkinCount"),
        Game::text(skins + "txtEffectSkinCount") };
}

} // namespace

TEST(ScreensFlow, FirstLaunchShowsTheDefaultsOnBothScreens)
{
    Game game;
    game.open("btnSelectSkin");
    // One of each is owned at the start. For the effects that is the empty choice, id -1, which is
    // why Effect_0 is still locked below.
    EXPECT_EQ(counters(), (std::vector<std::string> { "1/33", "1/15", "1/9" }));
    EXPECT_TRUE(Game::shown(skins + "CharTiles/Char_0/Border"));
    EXPECT_FALSE(Game::shown(skins + "CharTiles/Char_0/btnUnlock"));
    EXPECT_TRUE(Game::shown(skins + "CharTiles/Char_1/btnUnlock"));
    EXPECT_FALSE(Game::shown(skins + "NoteTiles"));
    game.page("NoteTiles");
    EXPECT_FALSE(Game::shown(skins + "CharTiles"));
    EXPECT_TRUE(Game::shown(skins + "NoteTiles/Note_0/Border"));
    game.page("EffectTiles");
    EXPECT_TRUE(Game::shown(skins + "EffectTiles/Effect_-1/Border"));
    EXPECT_TRUE(Game::shown(skins + "EffectTiles/Effect_0/btnUnlock"));
    EXPECT_TRUE(Game::shown(skins + "CharPreviews/CharPreview_0"));
    EXPECT_TRUE(Game::shown(skins + "NotePreviews/NotePreview_0"));

    game.open("btnSelectSong");
    EXPECT_FLOAT_EQ(listPosition(), 1);
    for (int song = 0; song < 57; ++song) {
        SCOPED_TRACE(song);
        // Each row shows exactly one of its two buttons, so the two expectations are opposites for
        // every song.
        bool const unlocked = song == 55 || song == 56;
        EXPECT_EQ(Game::shown(songs + "Song_" + std::to_string(song) + "/btnPlay"), unlocked);
        EXPECT_EQ(Game::shown(songs + "Song_" + std::to_string(song) + "/btnUnlock"), !unlocked);
    }
    EXPECT_EQ(title(55), platform::Color(0, 1, 0, 1));
    // Top to bottom: 55, 56, 47 ... 54, 0 ... 46.
    auto& content = Game::at(songs.substr(0, songs.size() - 1)).transform();
    // Asserted before the rows are read, because the checks below index up to 56.
    ASSERT_EQ(content.childCount(), 57u);
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < content.childCount(); ++row)
        rows.push_back(content.child(row).gameObject().name());
    // These rows mark the seams of the order: songs 47 to 54 sit at their number minus 45, and
    // songs 0 to 46 at their number plus 10, so Song_54 is in row 9 and Song_46 in row 56.
    EXPECT_EQ(rows[0], "Song_55");
    EXPECT_EQ(rows[1], "Song_56");
    EXPECT_EQ(rows[2], "Song_47");
    EXPECT_EQ(rows[9], "Song_54");
    EXPECT_EQ(rows[10], "Song_0");
    EXPECT_EQ(rows[56], "Song_46");
    EXPECT_EQ(game.log().count(platform::LogLevel::Error), 0u);
}

TEST(ScreensFlow, RewardedUnlocksSelectCountAndStore)
{
    Game game;
    game.open("btnSelectSkin");
    // Unlocking also selects the tile: the border, the preview and the chosen id all move to
    // character 5 without a further click.
    game.unlock(skins + "CharTiles/Char_5/btnUnlock");
    EXPECT_EQ(GameParameter::CHAR_ID, 5);
    EXPECT_EQ(counters()[0], "2/33");
    EXPECT_TRUE(Game::shown(skins + "CharTiles/Char_5/Border"));
    EXPECT_FALSE(Game::shown(skins + "CharTiles/Char_0/Border"));
    EXPECT_TRUE(Game::shown(skins + "CharPreviews/CharPreview_5"));
    EXPECT_FALSE(Game::shown(skins + "CharPreviews/CharPreview_0"));
    // Three separate entries are stored: the item's own flag, the chosen id and the number
    // unlocked. The number is 2 because the character owned from the start is counted.
    EXPECT_EQ(platform::Preferences::getInt("char_5"), 1);
    EXPECT_EQ(platform::Preferences::getInt("CHAR_ID"), 5);
    EXPECT_EQ(platform::Preferences::getInt("unlockedChar"), 2);

    // Selecting back by the tile changes no counter.
    game.click(skins + "CharTiles/Char_0");
    EXPECT_EQ(GameParameter::CHAR_ID, 0);
    EXPECT_EQ(counters()[0], "2/33");

    game.page("NoteTiles");
    game.unlock(skins + "NoteTiles/Note_14/btnUnlock");
    EXPECT_EQ(GameParameter::NOTE_ID, 14);
    EXPECT_TRUE(Game::shown(skins + "NotePreviews/NotePreview_14"));
    EXPECT_EQ(counters(), (std::vector<std::string> { "2/33", "2/15", "1/9" }));

    auto const logs = sdktest::traced(game.log(), "Hublo.CSAdLog");
    // Two entries for two unlocks: clicking the owned Char_0 in between asked for no ad and logged
    // none.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["adWhere"], "unlock_char_5");
    EXPECT_EQ(logs[0]["level"], 61);
    EXPECT_EQ(logs[1]["adWhere"], "unlock_note_14");
    EXPECT_EQ(logs[1]["level"], 103);

    // Song 47 (third row) unlocks for good; the level is the current song, 55.
    game.open("btnSelectSong");
    game.unlock(songs + "Song_47/btnUnlock");
    EXPECT_TRUE(Game::shown(songs + "Song_47/btnPlay"));
    EXPECT_EQ(platform::Preferences::getInt("47"), 1);
    auto const songLogs = sdktest::traced(game.log(), "Hublo.CSAdLog");
    // The log covers the whole game, so the two skin unlocks are still in it and the song's entry
    // is the third.
    ASSERT_EQ(songLogs.size(), 3u);
    EXPECT_EQ(songLogs[2]["adWhere"], "unlock_song_" + MusicPlayerState::instance->songDatas[47].name);
    EXPECT_EQ(songLogs[2]["level"], 55);
}

TEST(ScreensFlow, UnlocksWithoutARewardChangeNothing)
{
    struct Case {
        char const* policy;
        bool unlocked;
    };
    // An interstitial is accepted in place of a rewarded ad, while an ad closed early or no ad at
    // all leaves the tile locked.
    constexpr Case cases[] = {
        { "closed before reward", false },
        { "interstitial only", true },
        { "none", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.policy);
        // Booted anew for each policy. The last case expects 1/9 straight after one that unlocked
        // an effect, so a new Game must not carry over the stored unlocks.
        Game game(c.policy);
        game.open("btnSelectSkin");
        game.page("EffectTiles");
        game.unlock(skins + "EffectTiles/Effect_2/btnUnlock");
        EXPECT_EQ(GameParameter::EFFECT_ID, c.unlocked ? 2 : -1);
        EXPECT_EQ(counters()[2], c.unlocked ? "2/9" : "1/9");
        EXPECT_EQ(Game::shown(skins + "EffectTiles/Effect_2/btnUnlock"), !c.unlocked);
    }
}

TEST(ScreensFlow, SongListScrollsWithThePlayerButNotWithTileClicks)
{
    Game game;
    game.open("btnSelectSong");
    // Song_56 is the second row and already in view. Choosing it by its tile moves the highlight
    // but must leave the list at the top.
    game.click(songs + "Song_56");
    EXPECT_EQ(GameParameter::songId, 56);
    EXPECT_FLOAT_EQ(listPosition(), 1);
    EXPECT_EQ(title(56), platform::Color(0, 1, 0, 1));
    EXPECT_EQ(title(55), platform::Color(1, 1, 1, 1));

    // With song 5 unlocked, the player's next button goes from 56 over the locked 0 ... 4 to 5 and
    // scrolls there.
    platform::Preferences::setInt("5", 1);
    game.click("Canvas/MusicPlayer/btnNext");
    EXPECT_EQ(GameParameter::songId, 5);
    // Song 5 is in row 15, after the ten rows of songs 55, 56 and 47 to 54. With 57 rows the last
    // index is 56, so the position is 1 - 15/56, about 0.732.
    EXPECT_NEAR(listPosition(), 1 - 15.0f / 56, 1e-5f);
    EXPECT_EQ(title(56), platform::Color(1, 1, 1, 1));
}

TEST(ScreensFlow, LaneClicksPlayTheChosenEffectAndKeysDoNot)
{
    Game game;
    game.open("btnSelectSkin");
    game.page("EffectTiles");
    game.unlock(skins + "EffectTiles/Effect_3/btnUnlock");
    ASSERT_EQ(GameParameter::EFFECT_ID, 3);
    auto& home = *MusicPlayerState::instance;
    ASSERT_TRUE(home.effect == home.listEffect[3]);
    // Finds the animator of one lane of one effect; direct counts the lanes as left 0, down 1, up
    // 2.
    auto lane = [&](int effect, int direct) {
        return home.listEffect[static_cast<std::size_t>(effect)]
            ->listEffect[static_cast<std::size_t>(direct)]
            ->getComponent<platform::Animator>();
    };
    // Compared as a difference, so entries made before this point, for instance while booting, do
    // not matter.
    auto const before = lane(3, 1)->stateEntries();

    game.open("btnTestChar");
    // The key is held for two frames and released for two, so both the press and the release are
    // processed before the count is checked.
    game.engine().keyDown(platform::Key::S);
    game.engine().stepFrames(2);
    game.engine().keyUp(platform::Key::S);
    game.engine().stepFrames(2);
    EXPECT_EQ(lane(3, 1)->stateEntries(), before);

    game.click("Canvas/PracticeScreen/btnLaneDown");
    EXPECT_EQ(lane(3, 1)->stateEntries(), before + 1);
    EXPECT_EQ(lane(3, 1)->currentStateName(), "anim");
    // The click must play its own lane alone, so the left lane's animator has to be in some other
    // state.
    EXPECT_EQ(lane(3, 0)->currentStateName() == "anim", false);
}

TEST(ScreensFlow, UnlockLogsReachTheTelemetryServer)
{
    // Declared before the game, so it is there to give its address and, being destroyed last, is
    // still listening while the game shuts down.
    support::SocketPeer peer;
    Game game("default", peer.url());
    // The session has to be up before the first unlock, as the test counts what the server
    // receives from then on.
    ASSERT_TRUE(game.sdk().stepUntil([] { return Hublo::NetManager::Instance().IsOnline(); }))
        << "no session";
    game.open("btnSelectSkin");
    game.page("EffectTiles");
    game.unlock(skins + "EffectTiles/Effect_0/btnUnlock");
    game.open("btnSelectSong");
    game.unlock(songs + "Song_48/btnUnlock");
    // Waits for the outcome of both ads and not for their first entries, so both kinds of event
    // can be read below without further stepping.
    ASSERT_TRUE(game.sdk().stepUntil([&] { return peer.events("cs_update_ad_log").size() == 2; }));
    auto const logs = peer.events("cs_ad_log");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].args[0]["adWhere"], "unlock_effect_0");
    EXPECT_EQ(logs[0].args[0]["level"], 104);
    EXPECT_EQ(logs[1].args[0]["adWhere"], "unlock_song_" + MusicPlayerState::instance->songDatas[48].name);
    EXPECT_EQ(logs[1].args[0]["level"], 55);
    for (auto const& outcome : peer.events("cs_update_ad_log"))
        EXPECT_EQ(outcome.args[0]["status"], "Success");
}

TEST(ScreensFlow, RoundLaneButtonsShowTheEffectOnClicksOnly)
{
    Game game;
    game.open("btnSelectSkin");
    game.page("EffectTiles");
    game.unlock(skins + "EffectTiles/Effect_5/btnUnlock");
    game.open("btnSelectSong");
    game.click(songs + "Song_55/btnPlay");
    game.engine().stepSeconds(7); // The countdown is over and the music plays.
    auto& home = *MusicPlayerState::instance;
    // The round plays the same effect objects as the practice screen, so they are reached through
    // the MusicPlayerState here too: effect 5, lane 2, the up lane.
    auto* up = home.listEffect[5]->listEffect[2]->getComponent<platform::Animator>();
    auto const before = up->stateEntries();
    game.engine().keyDown(platform::Key::W);
    game.engine().stepFrames(2);
    game.engine().keyUp(platform::Key::W);
    game.engine().stepFrames(2);
    EXPECT_EQ(up->stateEntries(), before);

    std::string const lane = "Canvas/PlayScreen/PlayGame/LaneButtons/LaneButton_2";
    auto& face = Game::at(lane + "/Face").transform();
    game.click(lane);
    EXPECT_EQ(up->stateEntries(), before + 1);
    EXPECT_EQ(up->currentStateName(), "anim");
    game.engine().stepFrames(3);
    // The pressed face is larger than normal three frames after the click and must be back at
    // exactly its own size 0.3 seconds later, so that repeated presses do not add up.
    EXPECT_GT(face.localScale().x, 1);
    game.engine().stepSeconds(0.3);
    EXPECT_FLOAT_EQ(face.localScale().x, 1);
}
