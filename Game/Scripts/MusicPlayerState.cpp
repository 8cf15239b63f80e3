/*
 * Plays the current song and makes the two characters sing along to its chart.
 * GameParameter::songId picks the entry of songDatas that the methods here work on, so it has to
 * be set before they are called. PlayMusic loads the clip, sets the chart clock and counts the
 * notes; onStateUpdate then advances the clock and hands due notes to singNote, which sets a pose
 * and schedules its reset. onFixedStep watches the audio source and moves on to the next song at
 * the end. The charts are parsed once on waking, and nothing can be sung before that.
 */
#include "Game/Scripts/MusicPlayerState.h"

#include "1QueltaSDK/Network/NetSdk/LogManager/LogManager.h"
#include "1QueltaSDK/Scripts/Advertising/IronSourceManager.h"
#include "Game/Scripts/EffectMediator.h"
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/SongReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SignalHub.h"
#include "platform/core/Time.h"
#include "platform/data/JsonDocument.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {

// A reference that is unset or whose target is gone is skipped, so callers need no check of their
// own.
template <class T> void setShown(platform::Ref<T> const& target, bool shown)
{
    if (auto* live = target.get())
        live->gameObject().setActive(shown);
}

// Overload for references to an object itself, which has no gameObject() to go through; it is
// preferred over the template for this type.
void setShown(platform::Ref<platform::GameObject> const& target, bool shown)
{
    if (auto* live = target.get())
        live->setActive(shown);
}

void setInteractable(platform::Ref<platform::Button> const& button, bool interactable)
{
    if (auto* live = button.get())
        live->setInteractable(interactable);
}

// The animator when it can be steered now: alive and on an object active in the hierarchy.
platform::Animator* activeAnimator(platform::Ref<platform::Animator> const& animator)
{
    auto* live = animator.get();
    return live && live->gameObject().activeInHierarchy() ? live : nullptr;
}

} // namespace

// Mirrors the audio position on the slider and detects the song's end. A playing song counts as
// ended half a second before the slider's maximum: a 120 s clip is left at 119.5 s.
void MusicPlayerState::onFixedStep(float)
{
    auto* slider = sldTime.get();
    auto* source = musicPlayer.get();
    if (!slider || !source)
        return;
    slider->setValue(source->time());
    bool const playing = source->isPlaying();
    // NOTE: a clip can run out between two fixed steps (a seek to its last hundredth, a slow
    // frame); a source that stopped by itself, neither paused nor stopped by us, has ended too.
    bool const ranOut = !playing && m_wasPlaying && !source->isPaused();
    // Stored before the end is acted on, so a source that ran out is reported in one step and not
    // again in the next.
    m_wasPlaying = playing;
    if ((playing && slider->value() + 0.5f >= slider->maxValue()) || ranOut) {
        // Copied first because NextSong may put another id into songId, and the finish log needs
        // the old one.
        int const ended = GameParameter::songId;
        NextSong();
        // After NextSong, so that the next song's start log precedes this finish log.
        logLevel(ended, LevelDifficulty::Finish);
    }
}

// Losing focus pauses; regaining it does not resume, so the player has to press play again.
void MusicPlayerState::onApplicationFocus(bool focused)
{
    if (!focused)
        PauseMusic();
}

void MusicPlayerState::onStateAwake()
{
    instance = *this;
    InstallPauseMusicHook();
    // The practice tab is the selected one at start.
    setInteractable(btnTestChar, false);
    setInteractable(btnSelectSong, true);
    setInteractable(btnSelectSkin, true);

    for (std::size_t id = 0; id < songDatas.size(); ++id) {
        auto& song = songDatas[id];
        auto document = platform::JsonDocument::parse(song.data);
        if (!document) {
            // An authored chart that does not parse leaves its song without notes; it still plays.
            platform::Log::error("MusicPlayerState: the chart of song " + std::to_string(id) + " (\""
                + song.name + "\") is not valid JSON: " + document.error().message);
            song.listNotes.clear();
            continue;
        }
        song.listNotes = SongReader::ParseSongData(document->root());
    }

    // Called once by hand to pick up the effect already chosen; the listener covers later changes.
    OnChangeEffectReceive();
    platform::SignalHub::get<OnChangeEffect>().addListener(*this, &MusicPlayerState::OnChangeEffectReceive);
}

// Advances the chart clock by frame time rather than reading the audio position; PlayMusic and
// Skip bring the two back in line. A note at 1000 ms is sung on a frame whose clock is from 1000
// to just under 1500.
void MusicPlayerState::onStateUpdate()
{
    auto const* song = currentSong();
    if (!song || !isPlaying())
        return;
    // NC belongs to the chart PlayMusic last counted; never read past the current one.
    int const count = std::min(NC, static_cast<int>(song->listNotes.size()));
    // Once the chart is used up the clock stands still too, and the special pose below is not
    // tested.
    if (noteIndex >= count)
        return;
    // The walk relies on ascending note times: it stops at the first note that is not yet due.
    auto const& notes = song->listNotes;

    time += platform::Time::delta() * 1000;
    // A note 500 ms or more behind the clock is never acted on.
    while (noteIndex < count && time >= notes[noteIndex].time + 500)
        ++noteIndex;
    // At most one note a frame; later due notes wait for the following frames.
    if (noteIndex < count && time >= notes[noteIndex].time) {
        singNote(notes[noteIndex]);
        ++noteIndex;
    }

    // Tested after singNote, so the pose replaces one set in this same frame and the reset just
    // scheduled is stopped with the others. Value 5 lies outside the 1 to 4 that lanes 0 to 3
    // produce.
    if (GameParameter::songId == specialPoseSong && time >= specialPoseTime && !evented) {
        if (auto* enemy = activeAnimator(charEnemyAnim))
            enemy->setInteger("direct", 5);
        // Both pending resets go: each character keeps its pose until its next note.
        stopAllRoutines();
        // Without this the pose would be set again, and new resets stopped, on each later frame.
        evented = true;
    }
}

// Serves as start, resume and re-sync. A different clip starts from zero with a fresh playthrough
// and a start log, a halted one plays on, and one already playing only gets its clock and note
// count refreshed.
void MusicPlayerState::PlayMusic()
{
    auto const* song = currentSong();
    auto clip = loadCurrentClip();
    if (!song || !clip) {
        showStopped();
        return;
    }
    setShown(btnPlayMusic, false);
    setShown(btnPauseMusic, true);
    setShown(buttonGroup, false);

    auto& source = *musicPlayer;
    // The clip object decides, not songId: a clip put in place by makeCurrentSongReady counts as
    // the same one and is simply played.
    if (source.clip() != clip) {
        resetPlaythrough();
        source.setClip(clip);
        if (auto* slider = sldTime.get())
            slider->setMaxValue(clip->length());
        source.setTime(0);
        source.play();
        logLevel(GameParameter::songId, LevelDifficulty::Start);
    } else if (!source.isPlaying()) {
        source.play();
    }
    // Seconds to milliseconds, then the song's offset: resuming at 12.5 s with an offset of 100
    // gives 12600.
    time = source.time() * 1000 + song->offset;
    NC = static_cast<int>(song->listNotes.size());
}

// Leaves clip, clock and noteIndex alone, so PlayMusic can carry on from the same place. The
// signal goes out even if nothing was playing.
void MusicPlayerState::PauseMusic()
{
    platform::SignalHub::get<OnPauseClick>().dispatch();
    setShown(btnPlayMusic, true);
    setShown(btnPauseMusic, false);
    setShown(buttonGroup, true);
    if (auto* source = musicPlayer.get())
        source->pause();
    // Cleared so that the next fixed step does not take this halt for the song's end.
    m_wasPlaying = false;
}

void MusicPlayerState::OnTestCharStateClick()
{
    selectTab(btnTestChar.get());
    transition(testCharState);
}

void MusicPlayerState::OnSelectSongStateClick()
{
    selectTab(btnSelectSong.get());
    transition(selectSongState);
}

void MusicPlayerState::OnSelectSkinStateClick()
{
    selectTab(btnSelectSkin.get());
    transition(selectSkinState);
}

// The index is checked before anything changes, so a bad one leaves the current music playing.
void MusicPlayerState::OnPlayGameClick(int index)
{
    if (index < 0 || index >= songCount()) {
        platform::Log::error("MusicPlayerState: no song " + std::to_string(index) + " to play.");
        return;
    }
    // PauseMusic provides the signal and the button changes; the stop after it ends playback for
    // good instead of leaving it paused.
    PauseMusic();
    musicPlayer->stop();
    m_wasPlaying = false;
    if (auto* slider = sldTime.get())
        slider->setValue(0);
    // Set before SetSongName, which reads it, and before the transition, so the round starts with
    // the new song.
    GameParameter::songId = index;
    SetSongName();
    setShown(buttonGroup, true);
    transition(playState);
}

// A halted song whose clip is already in the source is left untouched and keeps its position.
void MusicPlayerState::OnStartTestCharState()
{
    if (isPlaying()) {
        // The same song: only the chart clock is re-synced.
        PlayMusic();
    } else if (auto clip = loadCurrentClip(); clip && musicPlayer->clip() != clip) {
        makeCurrentSongReady();
    }
    SetSongName();
}

void MusicPlayerState::InstallPauseMusicHook()
{
    // The lambda captures nothing and looks the screen up at each call, so it holds no pointer to
    // a screen that may be gone.
    QueltaSDK::Advertising::IronSourceManager::SetPauseMusicHook([] {
        if (auto* home = instance.get())
            home->PauseMusic();
    });
}

void MusicPlayerState::SetSongName()
{
    auto const* song = currentSong();
    if (!song)
        return;
    if (auto* label = txtSongName.get())
        label->setText(song->name);
    if (auto* label = txtAlbumName.get()) {
        auto const& albums = GameParameter::listAlbum;
        // An album outside the catalogue empties the label, so the previous song's album does not
        // stay on show.
        label->setText(song->album >= 0 && static_cast<std::size_t>(song->album) < albums.size()
                ? albums[static_cast<std::size_t>(song->album)]
                : std::string());
    }
}

// Grows the target to 1.2 and then back to 1. The reference is checked again in between because
// the target may be destroyed during the first tween.
void MusicPlayerState::ShowButtonEffect(platform::Transform& target)
{
    platform::Ref<platform::Transform> pulsed(target);
    platform::Tweens::scale(target, 1.2f, 0.1f).onComplete([pulsed] {
        if (auto* live = pulsed.get())
            platform::Tweens::scale(*live, 1, 0.1f);
    });
}

void MusicPlayerState::OnChangeEffectReceive()
{
    int const id = GameParameter::EFFECT_ID;
    effect = id >= 0 && static_cast<std::size_t>(id) < listEffect.size()
        ? listEffect[static_cast<std::size_t>(id)]
        : platform::Ref<EffectMediator> {};
}

// Looks the animator up after the wait, since it may have been replaced or deactivated meanwhile.
platform::Routine MusicPlayerState::CancelCharAnimation(float time)
{
    co_await platform::Seconds { time };
    if (auto* enemy = activeAnimator(charEnemyAnim))
        enemy->setInteger("direct", 0);
}

platform::Routine MusicPlayerState::CancelPlayerAnimation(float time)
{
    co_await platform::Seconds { time };
    if (auto* player = activeAnimator(charPlayerAnim))
        player->setInteger("direct", 0);
}

// Points into songDatas, so the result must not be kept across a change to that list.
SongData const* MusicPlayerState::currentSong() const
{
    int const id = GameParameter::songId;
    return id >= 0 && id < songCount() ? &songDatas[static_cast<std::size_t>(id)] : nullptr;
}

bool MusicPlayerState::isPlaying() const
{
    auto* source = musicPlayer.get();
    return source && source->isPlaying();
}

std::shared_ptr<platform::AudioClip> MusicPlayerState::loadCurrentClip() const
{
    auto const* song = currentSong();
    if (!song) {
        platform::Log::error(
            "MusicPlayerState: song " + std::to_string(GameParameter::songId) + " is not in the song list.");
        return nullptr;
    }
    auto clip = platform::engine().resources().load<platform::AudioClip>("Music/" + song->name);
    if (!clip)
        platform::Log::error("MusicPlayerState: no audio resource \"Music/" + song->name + "\" for song "
            + std::to_string(GameParameter::songId) + "; it cannot play.");
    return clip;
}

// Resets the playthrough here because PlayMusic will later find the same clip and skip its own
// reset.
void MusicPlayerState::makeCurrentSongReady()
{
    auto clip = loadCurrentClip();
    if (!clip) {
        showStopped();
        return;
    }
    musicPlayer->setClip(clip);
    if (auto* slider = sldTime.get())
        slider->setMaxValue(clip->length());
    resetPlaythrough();
}

void MusicPlayerState::showStopped()
{
    // Nothing of the previous song may go on under the new song's name.
    if (auto* source = musicPlayer.get()) {
        source->stop();
        // With no clip left, the next successful PlayMusic sees a different one and starts from
        // the beginning.
        source->setClip(nullptr);
    }
    m_wasPlaying = false;
    setShown(btnPlayMusic, true);
    setShown(btnPauseMusic, false);
    setShown(buttonGroup, true);
}

// Locks the selected tab and frees the others; with null there is no pulse and all existing tabs
// are freed.
void MusicPlayerState::selectTab(platform::Button* selected)
{
    if (selected)
        ShowButtonEffect(selected->transform());
    for (auto* tab : { btnTestChar.get(), btnSelectSong.get(), btnSelectSkin.get() }) {
        if (tab)
            tab->setInteractable(tab != selected);
    }
}

void MusicPlayerState::singNote(Note const& note)
{
    bool const player = note.mustClick;
    if (auto* animator = activeAnimator(player ? charPlayerAnim : charEnemyAnim))
        animator->setInteger("direct", note.direct + 1);
    // A reference, so the handle assigned below lands in the member and the same character's next
    // note can stop it. Otherwise an old reset would cut the new pose short.
    auto& pending = player ? playerCoroutine : charCoroutine;
    stopRoutine(pending);
    // The note's sustain plus 0.4 s, unless a later note of the same character comes first.
    float const delay = note.length / 1000 + 0.4f;
    // A 600 ms sustain holds the pose for 0.6 + 0.4 = 1 s.
    pending = startRoutine(player ? CancelPlayerAnimation(delay) : CancelCharAnimation(delay));
}

// The clock starts at the offset, matching PlayMusic's formula at position 0; songId must already
// name the new song.
void MusicPlayerState::resetPlaythrough()
{
    evented = false;
    noteIndex = 0;
    auto const* song = currentSong();
    time = song ? song->offset : 0;
}

void MusicPlayerState::logLevel(int level, LevelDifficulty difficulty)
{
    LogManager::LogLevel(level, difficulty, 0, PassLevelStatus::Pass, "");
}
