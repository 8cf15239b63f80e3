// The home screen and the practice screen as a player meets them: from the boot scene, through the
// buttons of the built game scene, with the level logs on their way to the server.
#include "content/scenes/HomeScreen.h"

#include "1QueltaSDK/Network/NetSdk/Hublo/NetManager.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/NetMonobehavior.h"
#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "Game/Scripts/TestCharacterState.h"
#include "Umbo/Audio/Scripts/Audio.h"
#include "content/ContentSetup.h"
#include "platform/core/Scenes.h"
#include "platform/core/SignalHub.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "tests/1QueltaSDK/SdkHarness.h"
#include "tests/support/SocketPeer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using LevelLogs = std::vector<std::pair<int, std::string>>;

// Boots the whole game inside the SDK harness and keeps raw pointers to the two screen components
// the tests drive. The engine owns both components, so home and practice are valid only while sdk
// lives. Tests act through click(), singFor() and endSong(), which step frames or press buttons,
// and read the outcome from the components, from GameParameter's static fields and from the
// captured log.
class Game {
public:
    explicit Game(std::string serverUrl = {})
    {
        // These statics outlive a test, so each boot sets them itself and does not inherit what
        // the previous test left. They have to be set before the scene loads, because the boot
        // runs with them.
        GoogleForceUpdate::ready = false;
        NetMonobehavior::SetServerUrl(std::move(serverUrl));
        // With shuffle and both loops off, the song that follows is predictable: the tests count
        // on 55 going to 56 and back.
        GameParameter::suffle = GameParameter::loopOne = GameParameter::loopAlbum = false;
        // The registry is process-wide: each engine's boot makes its sources again.
        Umbo::Audio::IsInitialized = false;
        content::ContentSetup::configure(sdk.engine().engine());
        platform::Scenes::load(0);
        // Ends as soon as the game scene is active; the cap of 600 frames keeps a boot that never
        // gets there from hanging the run.
        for (int frame = 0; frame < 600 && platform::Scenes::activeSceneName() != "GameScene"; ++frame) {
            sdk.engine().stepFrames(1);
            platform::Services::analytics().joinWorkers();
        }
        // The graph's first frame: the home screen wakes, then the practice screen begins.
        sdk.engine().stepFrames(1);
        home = MusicPlayerState::instance.get();
        // Inactive objects are included, so the practice screen is found whether or not it is
        // showing at this point.
        practice = platform::Component::findObjectOfType<TestCharacterState>(platform::IncludeInactive::Yes);
    }
    // The body runs before the members are destroyed, so the statics are reset while the engine
    // still exists.
    ~Game()
    {
        GoogleForceUpdate::ready = false;
        NetMonobehavior::SetServerUrl({});
    }

    support::EngineHarness& engine() { return sdk.engine(); }

    // Presses the button directly, without a pointer or a hit test, so it works on a button that
    // is covered or off screen. No frame is stepped here: effects that need one show only after
    // the caller steps.
    void click(std::string const& name)
    {
        platform::Button* found = nullptr;
        platform::GameObject::forEachLoaded([&](platform::GameObject& object) {
            // A namesake without a Button leaves found null, so the visitor goes on returning
            // false and a later object of that name can still match.
            if (object.name() == name)
                found = object.getComponent<platform::Button>();
            return found != nullptr;
        });
        // A fatal assertion returns from this helper only, which is also why the helper returns
        // void. It keeps the next line from using a null button.
        ASSERT_NE(found, nullptr) << name;
        found->click();
    }

    // Reads the level logs back from the captured log in the order they were traced, so no server
    // is needed. The "difficulty" field is where the "start" or "finish" mark travels.
    LevelLogs levelLogs()
    {
        LevelLogs logs;
        for (auto const& log : sdktest::traced(sdk.log(), "Hublo.CSLevelLog"))
            logs.emplace_back(log["level"].get<int>(), log["difficulty"].get<std::string>());
        return logs;
    }

    // Steps seconds, noting the highest "direct" each character showed.
    std::pair<int, int> singFor(double seconds)
    {
        int player = 0;
        int enemy = 0;
        // One frame per sixtieth of a second, so 12 seconds is about 720 frames. The peak is kept
        // because "direct" falls back to 0 after a note, and a single look at the end could miss
        // all the singing.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            engine().stepFrames(1);
            player = std::max(player, home->charPlayerAnim->getInteger("direct"));
            enemy = std::max(enemy, home->charEnemyAnim->getInteger("direct"));
        }
        return { player, enemy };
    }

    void endSong()
    {
        // Looked up on each call, because the clip changes with the song and the jump must use the
        // length of the current one.
        auto& source = *home->musicPlayer;
        source.setTime(source.clip()->length() - 0.3f);
        // Three frames are enough for the home screen to notice the near end and choose the next
        // song, which callers check right after.
        engine().stepFrames(3);
    }

    // Declared before the pointers, and built before the constructor body that already uses its
    // engine.
    sdktest::SdkHarness sdk;
    MusicPlayerState* home { nullptr };
    TestCharacterState* practice { nullptr };
};

} // namespace

TEST(HomeScreen, FirstLaunchSingsTheChartAndMovesOnOverTheUnlockedSongs)
{
    Game game;
    ASSERT_NE(game.home, nullptr);
    ASSERT_NE(game.practice, nullptr);
    EXPECT_EQ(GameParameter::songId, 55);
    // The practice screen made the opponent of song 55 and handed both animators over.
    auto const& song = game.home->songDatas[55];
    ASSERT_TRUE(game.practice->opponent().alive());
    EXPECT_EQ(game.practice->opponent()->name(), GameParameter::listEnemyChar[song.charId]);
    EXPECT_TRUE(game.home->charEnemyAnim.alive());
    EXPECT_TRUE(game.home->charPlayerAnim.alive());
    EXPECT_FALSE(song.listNotes.empty());

    game.click("btnPlayMusic");
    EXPECT_TRUE(game.home->musicPlayer->isPlaying());
    auto const [player, enemy] = game.singFor(12);
    EXPECT_GT(player, 0);
    EXPECT_GT(enemy, 0);

    game.endSong();
    EXPECT_EQ(GameParameter::songId, 56);
    // Only 55 and 56 are unlocked on a first launch, so the song after 56 is 55 again.
    game.endSong();
    EXPECT_EQ(GameParameter::songId, 55);
    // The practice screen had put 55's clip in, so play started it without a start log.
    LevelLogs const expected { { 56, "start" }, { 55, "finish" }, { 55, "start" }, { 56, "finish" } };
    // The next song's start is logged before the finish of the one that ended, so two song ends
    // give two pairs in that order.
    EXPECT_EQ(game.levelLogs(), expected);

    game.engine().focus(false);
    EXPECT_FALSE(game.home->musicPlayer->isPlaying());
    game.engine().focus(true);
    // Half a second of frames gives a resume the time to show up: regaining focus must leave the
    // music paused, with the play button back for the player.
    game.engine().stepSeconds(0.5);
    EXPECT_FALSE(game.home->musicPlayer->isPlaying());
    EXPECT_TRUE(game.home->btnPlayMusic->gameObject().activeSelf());
    EXPECT_EQ(game.sdk.log().count(platform::LogLevel::Error), 0u);
}

TEST(HomeScreen, OpponentFollowsTheSongWhileTheSongListIsCurrent)
{
    Game game;
    game.click("btnSelectSong");
    game.engine().stepSeconds(0.5);
    EXPECT_EQ(game.home->stateGraph()->currentStateName(), "SelectSongState");
    // Kept only to compare addresses after the song change; it is not dereferenced.
    auto const* before = game.practice->opponent().get();
    game.click("btnNext");
    EXPECT_EQ(GameParameter::songId, 56);
    auto const& song = game.home->songDatas[56];
    ASSERT_TRUE(game.practice->opponent().alive());
    EXPECT_EQ(game.practice->opponent()->name(), GameParameter::listEnemyChar[song.charId]);
    // A new opponent object is demanded only if the two songs have different characters.
    if (song.charId != game.home->songDatas[55].charId) {
        EXPECT_NE(game.practice->opponent().get(), before);
    }
    // Both screens must hold the same animator, or the home screen would go on driving the
    // previous opponent.
    EXPECT_EQ(game.home->charEnemyAnim.get(), game.practice->charEnemyAnim.get());
    // Ready, not playing: the player was stopped.
    EXPECT_EQ(game.home->musicPlayer->clip()->name(), "Music/" + song.name);
    EXPECT_FALSE(game.home->musicPlayer->isPlaying());

    // Back on the practice screen the lane keys make the new opponent sing.
    game.click("btnTestChar");
    game.engine().stepSeconds(0.2);
    game.engine().keyDown(platform::Key::S);
    game.engine().stepFrames(1);
    EXPECT_EQ(game.home->charEnemyAnim->getInteger("direct"), 2);
    game.engine().keyUp(platform::Key::S);
    // After the key is released the pose needs some time to fall back to 0.
    game.engine().stepSeconds(0.5);
    EXPECT_EQ(game.home->charEnemyAnim->getInteger("direct"), 0);
}

TEST(HomeScreen, LevelLogsReachTheServer)
{
    // Declared before the game, so the peer is destroyed after it and is there for as long as the
    // client runs.
    support::SocketPeer peer;
    Game game(peer.url());
    // The session must be up before the first log is made, since the test counts what arrives at
    // the peer.
    ASSERT_TRUE(game.sdk.stepUntil([] { return Hublo::NetManager::Instance().IsOnline(); })) << "no session";
    game.click("btnPlayMusic");
    game.endSong();
    ASSERT_TRUE(game.sdk.stepUntil([&] { return peer.events("cs_level_log").size() == 2; }));
    auto const logs = peer.events("cs_level_log");
    std::vector<std::pair<int, std::string>> received;
    for (auto const& log : logs)
        received.emplace_back(log.args[0]["level"].get<int>(), log.args[0]["difficulty"].get<std::string>());
    EXPECT_EQ(received, (LevelLogs { { 56, "start" }, { 55, "finish" } }));
    EXPECT_EQ(logs[0].args[0]["status"], "pass");
    EXPECT_EQ(logs[0].args[0]["duration"], 0);
    EXPECT_EQ(logs[0].args[0]["where"], "");
}

TEST(HomeScreen, PracticeVoicesComeFromTheAudioRegistry)
{
    Game game;
    struct Case {
        char const* name;
        int song; // Its opponent, in the shipped catalogue.
        int charId;
        platform::Key key;
        int direct;
        std::size_t voices;
    };
    Case const cases[] = {
        { "S with opponent 5 plays one voice", 5, 5, platform::Key::S, 2, 1 },
        { "W with opponent 3 plays those of opponents 2 and 1", 3, 3, platform::Key::W, 3, 2 },
    };
    // Taken after the boot, which makes the registry's sources again; a reference from before it
    // would not be this engine's.
    auto& voices = *Umbo::Audio::soundEffect;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the case's own premise: if the catalogue changes, the test stops here and not at
        // a puzzling voice count.
        ASSERT_EQ(game.home->songDatas[c.song].charId, c.charId);
        // As a song tile does: its signal, then the selection.
        platform::SignalHub::get<OnChangeSongSignals>().dispatch(c.song, false);
        game.home->OnChangeSongIgnoreSuffle(c.song);
        // Changing the song starts it. Pausing the music and stopping the voices leaves the key as
        // the only thing that can make the opponent sing, so the count below is the key's alone.
        game.home->PauseMusic();
        voices.stop();
        game.engine().keyDown(c.key);
        game.engine().stepFrames(1);
        EXPECT_EQ(game.home->charEnemyAnim->getInteger("direct"), c.direct);
        EXPECT_EQ(voices.oneShotCount(), c.voices);
        game.engine().keyUp(c.key);
        // Lets the pose return to rest before the next case.
        game.engine().stepSeconds(0.5);
    }
    EXPECT_EQ(game.sdk.log().count(platform::LogLevel::Error), 0u);
}

TEST(HomeScreen, SongTwentyFivesOpponentStrikesItsSpecialPose)
{
    Game game;
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(25, false);
    game.home->OnChangeSongIgnoreSuffle(25);
    ASSERT_TRUE(game.home->musicPlayer->isPlaying());
    // The skip below goes to 104.2 seconds, so the clip has to be longer than that for the music
    // to be still playing when the pose is due.
    ASSERT_GT(game.home->musicPlayer->clip()->length(), 106);
    game.home->Skip(104.2f);
    // Takes the song from 104.2 to about 104.7 seconds, across the moment of the special event.
    game.engine().stepSeconds(0.5);
    EXPECT_TRUE(game.home->evented);
    auto& enemy = *game.home->charEnemyAnim;
    // The lane keys gave 2 and 3 in the tests above; 5 is the value that goes with the "special"
    // state.
    EXPECT_EQ(enemy.getInteger("direct"), 5);
    EXPECT_EQ(enemy.currentStateName(), "special");
    EXPECT_EQ(
        game.practice->opponent()->name(), GameParameter::listEnemyChar[game.home->songDatas[25].charId]);
}
