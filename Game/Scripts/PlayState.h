// PlayState.h: the gameplay round: set-up, countdown, lane input and judging, health, holds, pause
// and the end of the round.
#pragma once

#include "Game/Scripts/RoundRecord.h"
#include "Umbo/StateBehaviour/UIState.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

#include <deque>
#include <memory>
#include <vector>

namespace platform {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Slider;
class SpawnPool;
class Sprite;
class StateGraph;
class UiRect;
} // namespace platform

class NoteItem;
class NoteSpawnMediator;

// The state the graph names "PlayState". MusicPlayerState::OnPlayGameClick enters it with the
// chosen song current; ExitClick leaves it along m_nextState.
class PlayState final : public platform::ComponentOf<PlayState, UIState> {
public:
    PlayState();

    // Authored.
    platform::Ref<platform::StateGraph> gameStateMachine;
    platform::Ref<platform::GameObject> musicPlayer;
    platform::Ref<platform::GameObject> playgameObject; // Carries the countdown's audio source.
    std::vector<platform::Ref<platform::GameObject>> listCharPlayer; // Index = CHAR_ID.
    std::vector<platform::Ref<platform::GameObject>> listNote; // Lane sets, index = NOTE_ID.
    platform::Ref<platform::UiRect> listNoteTrans;
    platform::Ref<platform::UiRect> listEffectTrans;
    platform::Ref<NoteSpawnMediator> noteSpawnMediator;
    platform::Ref<platform::AudioSource> musicAudioSource;
    platform::Ref<platform::Slider> sldScore; // Health.
    std::vector<platform::Ref<platform::Image>> listMask; // Hold masks, index = lane.
    platform::Ref<platform::SpawnPool> poolEatEffect;
    platform::Ref<platform::GameObject> pauseCanvas;
    platform::Ref<platform::GameObject> winCanvas;
    platform::Ref<platform::GameObject> loseCanvas;
    platform::Ref<platform::Image> playerIcon;
    platform::Ref<platform::Image> enemyIcon;
    platform::Ref<platform::Image> imgCountdown;
    std::vector<std::shared_ptr<platform::AudioClip>> listAudioCountdown; // Index = count 0-3.
    std::vector<std::shared_ptr<platform::Sprite>> listSpriteCountdown; // May be shorter.

    // Run-time state, reset by every entry.
    std::vector<std::deque<platform::Ref<NoteItem>>> listNodeItem; // Lane queues of player notes.
    std::vector<float> listTimeClick; // Held seconds, per lane.
    std::vector<bool> clicking; // A hold is in progress, per lane.
    platform::Ref<platform::AudioSource> soundAudioSource;
    platform::RoutineHandle resetOpAniCoroutine;
    platform::RoutineHandle resetMyAniCoroutine;
    bool started { false }; // The music has been started: controls work.
    bool pause { false };

    // Controls.
    void OnPauseClick();
    void OnResumeClick();
    void ExitClick();
    void OnSliderValueChange(float value);
    // Lanes: press and release (also the hold end of a player long note).
    void OnButtonClick(int direct);
    void OnCancelClickButton(int direct);
    void OnClicking(int direct);
    // The grade popup of a judged press, over the lane.
    void SpawnEatEffect(int type, int direct);

    // The current or last round.
    RoundRecord const& record() const { return m_record; }
    bool ended() const { return m_record.result != RoundRecord::Result::Playing; }

    // Grade 0-3 of a press at distance d from the hit line.
    static int GradeOf(float distance);
    // Health change of a judged tap note.
    static float TapHealth(int grade);
    // Row of the hold table (0 best) for held seconds and a hold duration in ms.
    static int HoldRow(float heldSeconds, float duration);
    static float HoldHealth(int row);

    static constexpr float missHealth = -0.05f;
    static constexpr float emptyPressHealth = -0.05f;
    static constexpr float startHealth = 2;

protected:
    void onStateBegin() override;
    void onStateUpdate() override;

private:
    enum class Subscribe { Add, Remove };

    void setUp();
    void layoutLanes(float grow, float y);
    void subscribe(Subscribe how);
    platform::Routine CountDown(int count);
    void StartPlayMusic();
    void endRound(RoundRecord::Result result);
    void pollKeys();
    void trackHolds();

    void OnAddNewNote(NoteItem& note);
    void OnMissNote(NoteItem& note);
    void OnStartEatNotMustClick(NoteItem& note);
    void OnFinishEatNotMustClick(NoteItem& note);
    void OnEatNote(NoteItem& note);
    void OnEatLongNote(NoteItem& note);
    platform::Routine ResetMyAnimation();
    platform::Routine ResetOpAnimation();
    void restartMyReset();
    void restartOpReset();
    void setPlayerDirect(int value);
    void setOpponentDirect(int value);

    void changeHealth(float amount);
    void releaseNote(NoteItem& note);
    // Every note of the round still on screen goes back to its pool, so none of them can cost
    // health in the next round.
    void clearNotes();
    bool inRound() const;
    bool isCurrent() const;
    double roundTime() const;

    RoundRecord m_record;
    platform::RoutineHandle m_countdown;
    // Rounds whose delayed music start is still pending, oldest first: a delayed call is never
    // cancelled, so one left over from a round that was left must not start the next one's music.
    struct MusicDue {
        unsigned round { 0 };
        double at { 0 }; // Game time the music is due at.
    };
    std::deque<MusicDue> m_musicDue;
    unsigned m_round { 0 };
    double m_roundStart { 0 };
    bool m_inRound { false };
    bool m_hasMusic { false };
};
