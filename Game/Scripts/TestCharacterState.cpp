/*
 * Runs the practice screen on one shared value, GameParameter::songId, which opponentOf turns into
 * the opponent index that picks both the template and the voice keys. Waking creates the opponent
 * and starts listening for song changes; beginning and ending show and hide the chosen player and
 * note objects. Each update turns lane keys into OnBtnClick and OnBtnCancel, which set the
 * animator's "direct" value, 0 being idle. showOpponent hands each new animator to
 * MusicPlayerState, so both hold the same one.
 */
#include "Game/Scripts/TestCharacterState.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/LaneKeys.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "Umbo/Audio/Scripts/Audio.h"
#include "Umbo/Audio/Scripts/AudioList.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SignalHub.h"
#include "platform/graph/StateGraph.h"
#include "platform/media/Animator.h"
#include "platform/media/Template.h"

namespace {

void playVoice(int key)
{
    Umbo::Audio::Play(static_cast<Umbo::AudioList>(key), 1);
}

} // namespace

void TestCharacterState::onStateAwake()
{
    UIState::onStateAwake();
    // The authored stand-in, if any, makes way for the current song's opponent.
    if (auto* parent = bg.get(); parent && parent->childCount() > 0)
        platform::Component::destroy(parent->child(0).gameObject());
    showOpponent(opponentOf(GameParameter::songId));
    platform::SignalHub::get<OnChangeSongSignals>().addListener(*this, &TestCharacterState::ChangeSong);
}

void TestCharacterState::onStateBegin()
{
    UIState::onStateBegin();
    if (auto* layer = playgameObject.get())
        layer->setActive(false);
    // Activated before the animator lookup and before OnStartTestCharState, which thus runs with
    // charPlayerAnim already assigned if the index is in range.
    setShown(listCharPlayer, GameParameter::CHAR_ID, true);
    auto* home = MusicPlayerState::instance.get();
    int const character = GameParameter::CHAR_ID;
    if (home && character >= 0 && static_cast<std::size_t>(character) < listCharPlayer.size()) {
        if (auto* object = listCharPlayer[static_cast<std::size_t>(character)].get())
            home->charPlayerAnim = object->getComponentInChildren<platform::Animator>();
    }
    setShown(listNote, GameParameter::NOTE_ID, true);
    if (home)
        home->OnStartTestCharState();
}

void TestCharacterState::onStateUpdate()
{
    // The lane keys in lane order: each gives the animator's value lane + 1.
    for (std::size_t lane = 0; lane < laneKeys.size(); ++lane) {
        if (laneKeys[lane].wentDown())
            OnBtnClick(static_cast<int>(lane) + 1);
    }
    // Releases come after presses: for a key that goes down and up within one frame, the press
    // would otherwise stop the return to idle just started.
    for (auto const& keys : laneKeys) {
        if (keys.wentUp())
            OnBtnCancel();
    }
}

void TestCharacterState::onStateEnd()
{
    // Our own objects go before the fade-out starts.
    setShown(listCharPlayer, GameParameter::CHAR_ID, false);
    setShown(listNote, GameParameter::NOTE_ID, false);
    UIState::onStateEnd();
}

void TestCharacterState::OnBtnClick(int direct)
{
    auto* graph = gameStateMachine.get();
    if (!graph || graph->currentStateName() != stateName)
        return;
    if (auto* enemy = charEnemyAnim.get())
        enemy->setInteger("direct", direct);
    // A return still pending from the last release would otherwise reset "direct" to 0 during this
    // press.
    stopRoutine(cancelAnimation);
    cancelAnimation = {};

    int const c = opponentOf(GameParameter::songId);
    if (c < 0)
        return;
    // Opponent 3 sings with the voices of opponents 2 and 1 together; its own keys go unused.
    if (c == 3) {
        // With direct 1 this plays keys 8 (DuskLeft) and 4 (CinderLeft).
        playVoice((c - 1) * 4 + direct - 1);
        playVoice((c - 2) * 4 + direct - 1);
    } else {
        // Opponent 5 with direct 3 gives 5 * 4 + 3 - 1 = 22, GaleUp.
        playVoice(c * 4 + direct - 1);
    }
}

void TestCharacterState::OnBtnCancel()
{
    // An earlier release still waiting is left to run: it returns to idle in its own time.
    cancelAnimation = startRoutine(CancelAnimation());
}

void TestCharacterState::ChangeSong(int newIndex, bool)
{
    // Read before songId is overwritten, or both lookups would give the new song's opponent.
    int const previous = opponentOf(GameParameter::songId);
    int const next = opponentOf(newIndex);
    GameParameter::songId = newIndex;
    if (previous == next)
        return;
    showOpponent(next);
}

platform::Routine TestCharacterState::CancelAnimation()
{
    co_await platform::Seconds { 0.4 };
    // Looked up after the wait, since a song change meanwhile may have replaced the opponent.
    if (auto* enemy = charEnemyAnim.get())
        enemy->setInteger("direct", 0);
}

void TestCharacterState::showOpponent(int charId)
{
    if (auto* old = m_opponent.get())
        platform::Component::destroy(*old);
    // Both are cleared first, so a bad index or a missing template leaves no opponent rather than
    // a stale one.
    m_opponent = {};
    charEnemyAnim = {};

    auto const& names = GameParameter::listEnemyChar;
    if (charId >= 0 && static_cast<std::size_t>(charId) < names.size() && bg.alive()) {
        std::string const path = "Prefabs/" + names[static_cast<std::size_t>(charId)];
        if (auto found = platform::engine().resources().load<platform::Template>(path)) {
            m_opponent = found->instantiate(*bg);
            auto& instance = m_opponent->transform();
            // The animator is taken from the template's first child, not its root.
            if (instance.childCount() > 0)
                charEnemyAnim = instance.child(0).gameObject().getComponent<platform::Animator>();
        } else {
            platform::Log::error("TestCharacterState: no opponent template \"" + path + "\".");
        }
    }
    // Passed on even when unset, so the home state drops the destroyed opponent's animator.
    if (auto* home = MusicPlayerState::instance.get())
        home->charEnemyAnim = charEnemyAnim;
}

int TestCharacterState::opponentOf(int songId)
{
    auto* home = MusicPlayerState::instance.get();
    if (!home || songId < 0 || static_cast<std::size_t>(songId) >= home->songDatas.size())
        return -1;
    return home->songDatas[static_cast<std::size_t>(songId)].charId;
}

// An index outside the list changes nothing, so an unset selection such as -1 is harmless.
void TestCharacterState::setShown(
    std::vector<platform::Ref<platform::GameObject>> const& list, int index, bool shown) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return;
    if (auto* object = list[static_cast<std::size_t>(index)].get())
        object->setActive(shown);
}
