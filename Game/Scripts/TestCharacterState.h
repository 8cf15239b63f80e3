// TestCharacterState.h: the practice screen: the current song's opponent sings a lane per key or lane
// button, with its voice; the screen keeps that opponent matching the current song.
#pragma once

#include "Umbo/StateBehaviour/UIState.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineHandle.h"

#include <vector>

namespace platform {
class Animator;
class GameObject;
class StateGraph;
class Transform;
} // namespace platform

// The graph names this state "TestCharState" and makes it the first current one. The opponent it
// creates under bg is the one the home screen and the round animate (MusicPlayerState::charEnemyAnim).
class TestCharacterState final : public platform::ComponentOf<TestCharacterState, UIState> {
public:
    static constexpr char const* stateName = "TestCharState";

    // Authored.
    platform::Ref<platform::StateGraph> gameStateMachine; // Presses count only while this state is current.
    std::vector<platform::Ref<platform::GameObject>> listCharPlayer; // Index = GameParameter::CHAR_ID.
    std::vector<platform::Ref<platform::GameObject>> listNote; // Index = GameParameter::NOTE_ID.
    platform::Ref<platform::Transform> bg; // Parent of the opponent.
    platform::Ref<platform::GameObject> playgameObject; // Hidden when this screen begins.

    // Run-time state.
    platform::Ref<platform::Animator> charEnemyAnim;
    platform::RoutineHandle cancelAnimation; // The newest pending return to idle.

    // A press on lane direct - 1 (direct 1 to 4): the opponent sings it with its voice.
    void OnBtnClick(int direct);
    // A release: the opponent returns to idle 0.4 s later.
    void OnBtnCancel();
    // Listener of OnChangeSongSignals: a song with another opponent replaces it.
    void ChangeSong(int newIndex, bool changePos);

    // The opponent object this screen made; unset before the screen wakes or when its template
    // is missing.
    platform::Ref<platform::GameObject> const& opponent() const { return m_opponent; }

protected:
    void onStateAwake() override;
    void onStateBegin() override;
    void onStateUpdate() override;
    void onStateEnd() override;

private:
    platform::Routine CancelAnimation();
    // Destroys the opponent this screen made and puts the template of opponent charId in its place.
    void showOpponent(int charId);
    // The opponent index of a song; -1 when there is no such song.
    static int opponentOf(int songId);
    void setShown(std::vector<platform::Ref<platform::GameObject>> const& list, int index, bool shown) const;

    // NOTE: kept rather than read back as bg's child 0: a destroyed child stays listed until the
    // frame's end, so two song changes in one frame would otherwise leave an opponent behind.
    platform::Ref<platform::GameObject> m_opponent;
};
