// MusicPlayerState.h: the home screen: its music player, its tabs, the song list with parsed charts,
// and the chart-driven singing of both characters while a song plays.
#pragma once

#include "1QueltaSDK/Network/NetSdk/LogManager/LogEnums.h"
#include "Game/Scripts/SongData.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineHandle.h"
#include "platform/graph/StateBehaviour.h"
#include "platform/graph/StateGraph.h"
#include "platform/graph/StateLink.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Animator;
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
} // namespace platform

class EffectMediator;

// The graph's resident state: it runs beside whichever tab screen is current, so the music, the
// singing and the song-end handling go on while the player browses. Song navigation (next,
// previous, shuffle, repeat, seeking, the mode toggles) lives in MusicPlayerStateNavigation.cpp.
class MusicPlayerState final : public platform::ComponentOf<MusicPlayerState, platform::StateBehaviour> {
public:
    // The live home screen, set when it wakes. A Ref: once the game scene is gone it reads as
    // missing rather than dangling.
    static inline platform::Ref<MusicPlayerState> instance;

    // Authored.
    platform::StateLink testCharState;
    platform::StateLink selectSongState;
    platform::StateLink selectSkinState;
    platform::StateLink playState;
    platform::Ref<platform::AudioSource> musicPlayer;
    platform::Ref<platform::Button> btnTestChar;
    platform::Ref<platform::Button> btnSelectSong;
    platform::Ref<platform::Button> btnSelectSkin;
    platform::Ref<platform::Button> btnPlayMusic;
    platform::Ref<platform::Button> btnPauseMusic;
    // The mode toggles; child 1 of each carries its label.
    platform::Ref<platform::Transform> tglSuffle;
    platform::Ref<platform::Transform> tglLoopOne;
    platform::Ref<platform::Transform> tglLoopAlbum;
    platform::Ref<platform::Text> txtSongName;
    platform::Ref<platform::Text> txtAlbumName;
    // Shown while the player is paused or stopped, hidden while it plays.
    platform::Ref<platform::GameObject> buttonGroup;
    // Playback position in seconds; its maximum is the clip's length.
    platform::Ref<platform::Slider> sldTime;
    // Index = song id (GameParameter::songId).
    std::vector<SongData> songDatas;
    // Set by the practice screen (both) and the round (the player's).
    platform::Ref<platform::Animator> charEnemyAnim;
    platform::Ref<platform::Animator> charPlayerAnim;
    // Index = GameParameter::EFFECT_ID.
    std::vector<platform::Ref<EffectMediator>> listEffect;

    // Run-time state.
    platform::Ref<EffectMediator> effect; // Unset while EFFECT_ID is -1.
    int noteIndex { 0 }; // Next note of the current chart to act on.
    float time { 0 }; // Chart clock, ms: audio position x 1000 + offset.
    bool evented { false }; // The special pose has fired in this playthrough.
    int NC { 0 }; // Notes in the current chart.
    platform::RoutineHandle charCoroutine;
    platform::RoutineHandle playerCoroutine;

    // Player.
    void PlayMusic();
    void PauseMusic();
    // Tabs.
    void OnTestCharStateClick();
    void OnSelectSongStateClick();
    void OnSelectSkinStateClick();
    // A song tile's play button: stops the music, makes the song current, enters the round.
    void OnPlayGameClick(int index);
    // The practice screen began: re-sync a playing song, or make the current one ready.
    void OnStartTestCharState();

    // Navigation.
    void Skip(float timeSkip);
    void OnChangeSongClick(int i);
    void OnChangeSongIgnoreSuffle(int newIndex);
    void OnSuffleChange(bool value);
    void OnLoopOneChange(bool value);
    void OnLoopAlbumChange(bool value);

    // Installs the advertisement manager's pause-before-interstitial hook; it pauses the live home
    // screen and does nothing while there is none.
    static void InstallPauseMusicHook();

    // Song time at which song 25's opponent strikes its special pose.
    static constexpr int specialPoseSong = 25;
    static constexpr float specialPoseTime = 104500;

protected:
    // Callbacks in the house order, then the state hooks.
    void onFixedStep(float deltaSeconds) override;
    void onApplicationFocus(bool focused) override;
    void onStateAwake() override;
    void onStateUpdate() override;

private:
    void SetSongName();
    void ShowButtonEffect(platform::Transform& target);
    void OnChangeEffectReceive();
    platform::Routine CancelCharAnimation(float time);
    platform::Routine CancelPlayerAnimation(float time);
    void NextSong();
    void LoopOne();
    void ChangeSong(int newIndex);

    // The current song's record; null when songId names none (broken content).
    SongData const* currentSong() const;
    bool isPlaying() const;
    // The clip "Music/" + name of the current song; a missing one is logged as an error.
    std::shared_ptr<platform::AudioClip> loadCurrentClip() const;
    // Puts the current song's clip into the source without playing and starts its playthrough.
    void makeCurrentSongReady();
    // A missing clip leaves nothing to play: the player shows as stopped.
    void showStopped();
    void selectTab(platform::Button* selected);
    void setToggleLabel(platform::Transform* toggle, bool on);
    void singNote(Note const& note);
    void resetPlaythrough();
    static void logLevel(int level, LevelDifficulty difficulty);
    int songCount() const { return static_cast<int>(songDatas.size()); }
    static bool isUnlocked(int songId);

    // The source played at the last fixed step, and nothing of ours has paused or stopped it since.
    bool m_wasPlaying { false };
};
