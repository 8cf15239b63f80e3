// The practice screen: the opponent it keeps under bg, its voices per lane key and button, the
// return to idle, and the player character and note skin it shows.
#include "Game/Scripts/TestCharacterState.h"
#include "tests/Game/Scripts/HomeFixture.h"

#include "Umbo/Audio/Scripts/Audio.h"
#include "Umbo/Audio/Scripts/AudioInitiator.h"
#include "Umbo/File/Scripts/Device.h"
#include "platform/media/Template.h"
#include "platform/ui/CanvasGroup.h"

#include "tests/Umbo/DefaultAssets.h"

#include <gtest/gtest.h>

using hometest::HomeFixture;
using platform::Key;

namespace {

// Opponent templates whose child 0 carries the animator, and an audio registry holding only the
// voice keys a test names, each a clip of its own.
class Practice {
public:
    // Owns the engine in which the objects behind the raw pointers below live. Those pointers are
    // filled by makeScreen and are null or empty until start() has run.
    HomeFixture home;
    TestCharacterState* practice { nullptr };
    platform::GameObject* root { nullptr };
    std::vector<platform::GameObject*> characters;
    std::vector<platform::GameObject*> noteSkins;
    platform::GameObject* playGame { nullptr };

    // Prepares statics and hooks but creates no screen. Keeping start() apart lets a test change
    // the fixture first, for example the list of unlocked songs.
    explicit Practice(std::vector<int> voiceKeys = {})
    {
        support::registerDefaultAsset<Umbo::Device>("Device");
        support::registerDefaultAsset<Umbo::Audio>("Audio");
        // The audio registry is shared by the whole process, so the flag has to be cleared for the
        // initiator spawned in start() to make sources in this engine.
        Umbo::Audio::IsInitialized = false;
        Umbo::Audio::instance().audioList.clear();
        for (int key : voiceKeys) {
            // The entry is stored under the enumerator's name, the same text by which a voice is
            // looked up. Keys left out of the list have no clip and play nothing.
            auto name = Umbo::audioListName(static_cast<Umbo::AudioList>(key));
            Umbo::Audio::instance().audioList.push_back({ name, platform::AudioClip::silence(name, 1) });
        }
        // Two different ids, so that mixing up the character and note skin lists would show.
        GameParameter::CHAR_ID = 1;
        GameParameter::NOTE_ID = 2;
        // The hook captures this object, so a Practice must stay where it was built.
        home.makePractice = [this](platform::GameObject& graphObject) { return &makeScreen(graphObject); };
    }

    void start()
    {
        // Spawned before the screen exists, because it creates the sound source that plays the
        // voices and that voicesPlayed() reads.
        home.engine().spawn<Umbo::AudioInitiator>();
        home.engine().engine().resources().registerProvider<platform::Template>(
            [](std::string const& path) -> std::shared_ptr<platform::Template> {
                // Templates are made on request for the known opponent names. Another path yields
                // null, so a wrongly built path leaves the screen without an opponent.
                for (auto const& name : GameParameter::listEnemyChar) {
                    if (path == "Prefabs/" + name)
                        return platform::Template::build(name, [](platform::GameObject& root) {
                            // The animator sits on the first child and not on the root, which is
                            // where the screen is expected to look for it.
                            auto body = platform::GameObject::create("Body");
                            body->transform().setParent(&root.transform());
                            body->addComponent<platform::Animator>();
                        });
                }
                return nullptr;
            });
        home.start();
    }

    // The opponent of song id (charId = id % 36 in the fixture).
    platform::GameObject* opponent() const { return practice->opponent().get(); }
    platform::Animator* enemy() const { return practice->charEnemyAnim.get(); }
    // Counts the one-shots still going, not those ever started. The clips last a second, so a
    // count taken right after a press includes the voices of that press.
    std::size_t voicesPlayed() const { return Umbo::Audio::soundEffect->oneShotCount(); }

    // Steps a frame after the key event, so the screen has handled it by the time the call
    // returns. These frames count towards the delays measured by the tests.
    void press(Key key)
    {
        home.engine().keyDown(key);
        home.engine().stepFrames(1);
    }
    void release(Key key)
    {
        home.engine().keyUp(key);
        home.engine().stepFrames(1);
    }

private:
    // Builds by hand what the scene would hold and wires it to the component. It shares
    // graphObject with the state graph, which must already be there when this runs.
    TestCharacterState& makeScreen(platform::GameObject& graphObject)
    {
        practice = &graphObject.addComponent<TestCharacterState>();
        root = platform::GameObject::create("PracticeScreen").get();
        root->addComponent<platform::CanvasGroup>();
        root->setActive(false);
        practice->m_uiRoot = *root;
        practice->gameStateMachine = graphObject.getComponent<platform::StateGraph>();
        auto bg = platform::GameObject::create("bg");
        bg->transform().setParent(&root->transform());
        // An authored stand-in, replaced when the screen wakes.
        platform::GameObject::create("StandIn")->transform().setParent(&bg->transform());
        practice->bg = bg->transform();
        // The index in each list is the id that selects it, so CHAR_ID 1 means characters[1]. They
        // start inactive, and one found active later was shown by the screen.
        for (int i = 0; i < 3; ++i) {
            auto character = platform::GameObject::create("Character" + std::to_string(i));
            character->transform().setParent(&root->transform());
            character->addComponent<platform::Animator>();
            character->setActive(false);
            characters.push_back(character.get());
            practice->listCharPlayer.emplace_back(*character);
            auto skin = platform::GameObject::create("NoteSkin" + std::to_string(i));
            skin->transform().setParent(&root->transform());
            skin->setActive(false);
            noteSkins.push_back(skin.get());
            practice->listNote.emplace_back(*skin);
        }
        // Left active on purpose for the test that expects the practice to switch it off.
        playGame = platform::GameObject::create("PlayGame").get();
        practice->playgameObject = *playGame;
        return *practice;
    }
};

} // namespace

// Follows the first entry into the practice: opponent from the song, player character and note
// skin from the stored ids, then the clean-up on leaving.
TEST(TestCharacterState, BeginsWithTheCurrentOpponentCharacterAndNoteSkin)
{
    Practice p;
    p.start();
    EXPECT_EQ(p.home.graph->currentStateName(), "TestCharState");
    ASSERT_NE(p.opponent(), nullptr);
    // 55 % 36 = 19, so the opponent comes from entry 19 of the list.
    EXPECT_EQ(p.opponent()->name(), GameParameter::listEnemyChar[55 % 36]);
    // The home screen holds its own reference to the same animator, and the two must be changed
    // together when an opponent is replaced.
    EXPECT_EQ(p.home.home->charEnemyAnim.get(), p.enemy());
    EXPECT_EQ(p.enemy(), p.opponent()->transform().child(0).gameObject().getComponent<platform::Animator>());
    EXPECT_TRUE(p.characters[1]->activeSelf());
    EXPECT_FALSE(p.characters[0]->activeSelf());
    EXPECT_EQ(p.home.home->charPlayerAnim.get(), p.characters[1]->getComponent<platform::Animator>());
    EXPECT_TRUE(p.noteSkins[2]->activeSelf());
    EXPECT_FALSE(p.playGame->activeSelf());
    // The home screen made the current song ready.
    ASSERT_TRUE(p.home.source->clip());
    EXPECT_EQ(p.home.songLabel->text(), "Song 55");
    // The authored stand-in is gone.
    ASSERT_EQ(p.practice->bg->childCount(), 1u);
    EXPECT_EQ(&p.practice->bg->child(0).gameObject(), p.opponent());

    // Leaving hides its character and note skin.
    p.home.home->OnSelectSongStateClick();
    EXPECT_FALSE(p.characters[1]->activeSelf());
    EXPECT_FALSE(p.noteSkins[2]->activeSelf());
}

// Covers one lane from key press to voice, pose and return to idle. The key numbers follow
// opponent * 4 + lane with lanes counted from 0: 41 % 36 = 5 and 5 * 4 + 1 = 21.
TEST(TestCharacterState, LaneKeysSingWithTheOpponentsVoice)
{
    // Song 41 has opponent 5: S plays its key 21.
    Practice p({ 21 });
    p.start();
    // As a song tile does: its signal, then the selection.
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(41, false);
    p.home.home->OnChangeSongIgnoreSuffle(41);
    p.press(Key::S);
    // The pose is the lane plus one, since 0 means idle.
    EXPECT_EQ(p.enemy()->getInteger("direct"), 2);
    EXPECT_EQ(p.voicesPlayed(), 1u);
    p.release(Key::S);
    // 0.3 s is still inside the delay of 0.4 s after release, and the next 0.15 s carry it past.
    p.home.engine().stepSeconds(0.3);
    EXPECT_EQ(p.enemy()->getInteger("direct"), 2);
    p.home.engine().stepSeconds(0.15);
    EXPECT_EQ(p.enemy()->getInteger("direct"), 0);
}

// 39 % 36 = 3. The lane of W and Up is 2, giving 2 * 4 + 2 = 10 and 1 * 4 + 2 = 6. The opponent's
// own keys are registered as well, so playing one on top of these would raise the count above two.
TEST(TestCharacterState, OpponentThreeSingsWithTheVoicesOfTwoAndOne)
{
    // Song 39 has opponent 3: W plays the keys 10 and 6, never its own 12 to 15.
    Practice p({ 6, 10, 12, 13, 14, 15 });
    p.start();
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(39, false);
    p.home.home->OnChangeSongIgnoreSuffle(39);
    p.press(Key::Up);
    EXPECT_EQ(p.enemy()->getInteger("direct"), 3);
    EXPECT_EQ(p.voicesPlayed(), 2u);
}

// No voice is registered here, which shows that the poses do not depend on a clip being found.
TEST(TestCharacterState, ReleaseReturnsToIdleAfterFourTenthsEvenWhileAnotherKeyIsHeld)
{
    Practice p;
    p.start();
    p.press(Key::A);
    p.press(Key::Down);
    p.release(Key::A);
    // Releasing A leaves the pose of Down, the latest press, until the delay runs out.
    EXPECT_EQ(p.enemy()->getInteger("direct"), 2);
    p.home.engine().stepSeconds(0.3);
    EXPECT_EQ(p.enemy()->getInteger("direct"), 2);
    p.home.engine().stepSeconds(0.15);
    EXPECT_EQ(p.enemy()->getInteger("direct"), 0);
    // A press stops only the newest pending return: an older one still comes.
    p.press(Key::A);
    p.release(Key::A);
    // The return started by releasing A is now about 0.1 s old. Releasing Down starts a second
    // one, and pressing D cancels that second one.
    p.home.engine().stepSeconds(0.1);
    p.release(Key::Down);
    p.press(Key::D);
    EXPECT_EQ(p.enemy()->getInteger("direct"), 4);
    // About 0.48 s have passed since A was released but only about 0.37 s since Down was, so the
    // idle pose can come only from the older return. D is still held.
    p.home.engine().stepSeconds(0.35);
    EXPECT_EQ(p.enemy()->getInteger("direct"), 0);
}

// Sends the same button press in two states. Under the skin selection it leaves the pose at 0, and
// back in the practice it sets 4.
TEST(TestCharacterState, PressesCountOnlyWhileThePracticeIsCurrent)
{
    Practice p;
    p.start();
    p.home.home->OnSelectSkinStateClick();
    p.practice->OnBtnClick(4);
    EXPECT_EQ(p.enemy()->getInteger("direct"), 0);
    p.home.home->OnTestCharStateClick();
    p.practice->OnBtnClick(4);
    EXPECT_EQ(p.enemy()->getInteger("direct"), 4);
}

TEST(TestCharacterState, OpponentFollowsSongChangesWhereverThePlayerIs)
{
    Practice p;
    // Set before start(). Stepping one song forward from 55 then lands on 56, the next unlocked
    // id.
    p.home.unlocked = { 0, 1, 36, 55, 56 };
    p.start();
    p.home.home->OnSelectSongStateClick();
    // Kept for comparing addresses; the object behind it is replaced by the next song change.
    auto* first = p.opponent();

    // 55 to 56: another opponent, replaced while the song list is current.
    p.home.home->OnChangeSongClick(1);
    EXPECT_EQ(GameParameter::songId, 56);
    ASSERT_NE(p.opponent(), first);
    // 56 % 36 = 20, one entry after the opponent of song 55.
    EXPECT_EQ(p.opponent()->name(), GameParameter::listEnemyChar[56 % 36]);
    EXPECT_EQ(p.home.home->charEnemyAnim.get(), p.enemy());

    // 0 and 36 share opponent 0: the object stays.
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(0, false);
    auto* shared = p.opponent();
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(36, false);
    EXPECT_EQ(p.opponent(), shared);

    // Two changes in one frame leave one opponent behind them.
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(1, false);
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(55, false);
    // Replaced opponents leave the hierarchy at the end of the frame, so the children are counted
    // after one step. Counting earlier could still find the old ones.
    p.home.engine().stepFrames(1);
    ASSERT_EQ(p.practice->bg->childCount(), 1u);
    EXPECT_EQ(&p.practice->bg->child(0).gameObject(), p.opponent());
    EXPECT_EQ(p.opponent()->name(), GameParameter::listEnemyChar[55 % 36]);
}
