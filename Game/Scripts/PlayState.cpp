/*
 * Runs one round from countdown to result. setUp resets the state, subscribes to the note signals
 * and starts CountDown, which starts the spawner's clock and schedules the music one lead time
 * later. Player notes queue up per lane as they spawn; key presses and releases, or a tail's end,
 * act on the front of a queue, and the outcome moves the health slider. The round ends through
 * endRound, on silence after the music started, on empty health or on Space. Listeners stay
 * attached until ExitClick or the next setUp, so both must detach them exactly once.
 */
#include "Game/Scripts/PlayState.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/LaneKeys.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "Game/Scripts/PlayGame/NotePool.h"
#include "Game/Scripts/PlayGame/NoteSpawnMediator.h"
#include "Game/Scripts/TestCharacterState.h"
#include "Game/Sprites/PlayGame/EatEffect.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/SignalHub.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/graph/StateGraph.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Sprite.h"
#include "platform/motion/SpawnPool.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

#include <cmath>

namespace {

constexpr int laneCount = 4;
// Added to the lane heights when the state begins and taken off again in ExitClick.
constexpr float laneGrowth = 360;

void setActive(platform::Ref<platform::GameObject> const& object, bool active)
{
    if (object.alive())
        object->setActive(active);
}

// Yields null for an index outside the list, so callers can pass raw ids such as CHAR_ID and test
// just the pointer.
template <class T> T* at(std::vector<platform::Ref<T>> const& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// The pointer refers into MusicPlayerState's own list and is valid only while that list is
// unchanged. CountDown therefore looks the song up again after its waits instead of keeping the
// pointer from setUp.
SongData const* currentSong()
{
    if (!MusicPlayerState::instance.alive())
        return nullptr;
    auto const& songs = MusicPlayerState::instance->songDatas;
    if (GameParameter::songId < 0 || GameParameter::songId >= static_cast<int>(songs.size()))
        return nullptr;
    return &songs[static_cast<std::size_t>(GameParameter::songId)];
}

} // namespace

PlayState::PlayState()
{
    // CountDown schedules this method by name through invoke, so the two strings must stay equal.
    registerInvokable("StartPlayMusic", &PlayState::StartPlayMusic);
}

void PlayState::onStateBegin()
{
    UIState::onStateBegin();
    setActive(playgameObject, true);
    setActive(musicPlayer, false);
    if (auto* player = at(listCharPlayer, GameParameter::CHAR_ID)) {
        player->setActive(true);
        if (MusicPlayerState::instance.alive())
            MusicPlayerState::instance->charPlayerAnim = player->getComponentInChildren<platform::Animator>();
    }
    layoutLanes(laneGrowth, -laneGrowth / 2);
    if (auto* lanes = at(listNote, GameParameter::NOTE_ID))
        lanes->setActive(true);
    setUp();
}

void PlayState::onStateUpdate()
{
    if (inRound()) {
        // The end of a song is recognised by silence. started keeps the countdown from counting as
        // silence, and pause does the same for music halted by OnPauseClick.
        if (started && !pause && !(musicAudioSource.alive() && musicAudioSource->isPlaying()))
            endRound(RoundRecord::Result::Won);
        trackHolds();
    }
    pollKeys();
}

void PlayState::OnPauseClick()
{
    // Stopping scaled time freezes the note scrolls; the music is a separate source and is paused
    // on its own below.
    platform::Time::setTimeScale(0);
    pause = true;
    setActive(pauseCanvas, true);
    if (musicAudioSource.alive())
        musicAudioSource->pause();
}

void PlayState::OnResumeClick()
{
    platform::Time::setTimeScale(1);
    pause = false;
    setActive(pauseCanvas, false);
    // During the countdown or the lead time the music has not begun. Playing it here would start
    // it ahead of the notes, so that is left to StartPlayMusic.
    if (started && musicAudioSource.alive())
        musicAudioSource->play();
}

void PlayState::ExitClick()
{
    setActive(playgameObject, false);
    setActive(musicPlayer, true);
    if (auto* player = at(listCharPlayer, GameParameter::CHAR_ID))
        player->setActive(false);
    if (auto* lanes = at(listNote, GameParameter::NOTE_ID))
        lanes->setActive(false);
    // Undoes the layout from onStateBegin: the height loses the 360 it gained and y returns to 0.
    layoutLanes(-laneGrowth, 0);

    // The exit may come from a paused round, and a time scale left at 0 would freeze whatever runs
    // on scaled time after it.
    platform::Time::setTimeScale(1);
    stopRoutine(m_countdown);
    if (noteSpawnMediator.alive())
        noteSpawnMediator->StopSpawn();
    if (musicAudioSource.alive())
        musicAudioSource->stop();
    clearNotes();
    setActive(pauseCanvas, false);
    setActive(winCanvas, false);
    setActive(loseCanvas, false);
    // Tested before m_inRound is cleared, so that a removal matches an earlier Add.
    if (m_inRound)
        subscribe(Subscribe::Remove);
    // A StartPlayMusic call that is still pending finds this false and does nothing.
    m_inRound = false;
    started = false;
    pause = false;

    platform::Application::setTargetFrameRate(30);
    transition(m_nextState);
}

// Health is recorded and the loss is decided here, not in changeHealth, which just moves the
// slider. Further calls at 0 are harmless to the result, since endRound returns once the round has
// ended.
void PlayState::OnSliderValueChange(float value)
{
    m_record.health = value;
    if (value <= 0)
        endRound(RoundRecord::Result::Lost);
}

void PlayState::setUp()
{
    platform::Application::setTargetFrameRate(60);
    // Gives the round a new number, by which StartPlayMusic tells a call scheduled for an earlier
    // round from its own.
    ++m_round;
    m_record = {};
    m_roundStart = platform::Time::time();
    SongData const* song = currentSong();
    if (!song)
        platform::Log::error("PlayState: no song " + std::to_string(GameParameter::songId)
            + " in the song list; the round has no notes and no music.");

    // The chart must be in place before CountDown calls StartSpawn, which only rewinds the index
    // and sets the clock. Without a song the list is empty and the spawner stops at its first
    // frame.
    if (noteSpawnMediator.alive())
        noteSpawnMediator->SetData(song ? song->listNotes : std::vector<Note> {});
    std::shared_ptr<platform::AudioClip> clip;
    if (song)
        clip = platform::engine().resources().load<platform::AudioClip>("Music/" + song->name);
    // endRound reads this to turn a win into a loss when there was no audio to play.
    m_hasMusic = clip != nullptr;
    if (song && !clip)
        platform::Log::error("PlayState: no audio \"Music/" + song->name + "\"; the round cannot be won.");
    if (musicAudioSource.alive()) {
        musicAudioSource->stop();
        musicAudioSource->setClip(clip);
    }
    if (m_canvasGroup.alive())
        m_canvasGroup->setBlocksRaycasts(false);
    soundAudioSource
        = playgameObject.alive() ? playgameObject->getComponent<platform::AudioSource>() : nullptr;

    // Notes left from the previous round go back to the pool before the queues that refer to them
    // are rebuilt with one entry per lane.
    clearNotes();
    listNodeItem.assign(laneCount, {});
    clicking.assign(laneCount, false);
    listTimeClick.assign(laneCount, 0);
    for (auto& mask : listMask)
        if (mask.alive())
            mask->setEnabled(false);
    stopRoutine(resetMyAniCoroutine);
    stopRoutine(resetOpAniCoroutine);
    resetMyAniCoroutine = {};
    resetOpAniCoroutine = {};

    // If setUp runs while a round is still on, its listeners are still attached. Adding them again
    // without this removal could have one miss or one hold end handled twice.
    if (m_inRound)
        subscribe(Subscribe::Remove);
    m_inRound = true;
    started = false;
    pause = false;
    if (sldScore.alive()) {
        sldScore->setValue(startHealth);
        // Read back from the slider, so the record holds the value the slider actually took.
        m_record.health = sldScore->value();
    }
    setActive(pauseCanvas, false);
    setActive(winCanvas, false);
    setActive(loseCanvas, false);
    // A round left during its countdown leaves its picture up; only this round's countdown shows one.
    if (imgCountdown.alive())
        imgCountdown->gameObject().setActive(false);

    if (enemyIcon.alive() && song) {
        std::string name;
        if (song->charId >= 0 && song->charId < static_cast<int>(GameParameter::listEnemyChar.size()))
            name = GameParameter::listEnemyChar[static_cast<std::size_t>(song->charId)];
        enemyIcon->setSprite(GameParameter::LoadIcon(name + "_icon"));
        enemyIcon->setNativeSize();
    }
    if (playerIcon.alive()) {
        // The practice screen's list names the characters; the round's holds the same ones.
        auto* practice
            = gameStateMachine.alive() ? gameStateMachine->getComponent<TestCharacterState>() : nullptr;
        auto* player = practice ? at(practice->listCharPlayer, GameParameter::CHAR_ID) : nullptr;
        if (!player)
            player = at(listCharPlayer, GameParameter::CHAR_ID);
        if (player) {
            playerIcon->setSprite(GameParameter::LoadIcon(player->name() + "_icon"));
            playerIcon->setNativeSize();
        }
    }

    subscribe(Subscribe::Add);
    // A countdown still running from before would start the spawner and schedule the music a
    // second time.
    stopRoutine(m_countdown);
    m_countdown = startRoutine(CountDown(3));
}

// The growth is relative to the current height, so calls must come in pairs: 1000 becomes 1360
// with y -180 on entry, then 1000 with y 0 on exit. A second entry without an exit would leave the
// lanes 360 too tall.
void PlayState::layoutLanes(float grow, float y)
{
    for (auto* rect : { listNoteTrans.get(), listEffectTrans.get() }) {
        if (!rect)
            continue;
        auto size = rect->size();
        rect->setSize({ size.x, size.y + grow });
        rect->transform().setLocalPosition({ 0, y, 0 });
    }
}

// Both branches must name the same five pairs: a handler added but not removed would go on
// reacting after the round.
void PlayState::subscribe(Subscribe how)
{
    auto& added = platform::SignalHub::get<AddNewNoteSignal>();
    auto& holdEnd = platform::SignalHub::get<EatLongNoteSignal>();
    auto& missed = platform::SignalHub::get<MissSignal>();
    auto& opponentStart = platform::SignalHub::get<StartEatNotMustNoteSignal>();
    auto& opponentEnd = platform::SignalHub::get<FinishEatNotMustNoteSignal>();
    if (how == Subscribe::Add) {
        added.addListener(*this, &PlayState::OnAddNewNote);
        // The tail's end leaving its zone takes the same path as a key release, so a long note
        // held to the end is scored by the same code as one let go early.
        holdEnd.addListener(*this, &PlayState::OnCancelClickButton);
        missed.addListener(*this, &PlayState::OnMissNote);
        opponentStart.addListener(*this, &PlayState::OnStartEatNotMustClick);
        opponentEnd.addListener(*this, &PlayState::OnFinishEatNotMustClick);
    } else {
        added.removeListener(*this, &PlayState::OnAddNewNote);
        holdEnd.removeListener(*this, &PlayState::OnCancelClickButton);
        missed.removeListener(*this, &PlayState::OnMissNote);
        opponentStart.removeListener(*this, &PlayState::OnStartEatNotMustClick);
        opponentEnd.removeListener(*this, &PlayState::OnFinishEatNotMustClick);
    }
}

// With count 3 the steps 3, 2, 1 and 0 come 1, 2, 3 and 4 seconds after the start, and notes begin
// to spawn at 5. The step is also the index into the sprite and sound lists, so entry 0 is the
// last one shown and heard.
platform::Routine PlayState::CountDown(int count)
{
    co_await platform::Seconds { 1 };
    for (int c = count; c >= 0; --c) {
        if (imgCountdown.alive()) {
            if (c < static_cast<int>(listSpriteCountdown.size())) {
                imgCountdown->gameObject().setActive(true);
                imgCountdown->setSprite(listSpriteCountdown[static_cast<std::size_t>(c)]);
                imgCountdown->transform().setLocalScale({ 0, 0, 0 });
                platform::Tweens::scale(imgCountdown->transform(), 1, 0.5f);
            } else {
                imgCountdown->gameObject().setActive(false);
            }
        }
        if (soundAudioSource.alive() && c < static_cast<int>(listAudioCountdown.size())) {
            soundAudioSource->setClip(listAudioCountdown[static_cast<std::size_t>(c)]);
            soundAudioSource->play();
        }
        // The record runs in order of time, unlike the lists: step 3 goes to entry 0 and step 0 to
        // entry 3.
        m_record.countdown[static_cast<std::size_t>(count - c)] = roundTime();
        co_await platform::Seconds { 1 };
    }
    if (imgCountdown.alive())
        imgCountdown->gameObject().setActive(false);
    // A note needs this long from spawn to hit line, so delaying the music by it makes a note due
    // at the clock's start arrive as the music begins. At a height of 1920 it is 1720 / 1.152,
    // about 1493 ms or 1.49 s.
    float const lead = NoteSpawnMediator::LeadTime() / 1000;
    // StartPlayMusic takes one entry per call, so each invoke needs exactly one entry pushed with
    // it.
    m_musicDue.push_back({ m_round, platform::Time::time() + lead });
    invoke("StartPlayMusic", lead);
    if (noteSpawnMediator.alive()) {
        SongData const* song = currentSong();
        noteSpawnMediator->StartSpawn(song ? song->offset : 0);
    }
    m_record.spawnStart = roundTime();
}

void PlayState::StartPlayMusic()
{
    if (m_musicDue.empty())
        return;
    // The entry is removed even when the call turns out to be stale. If it stayed, the next
    // round's call would read the wrong round number and return without starting the music.
    MusicDue const due = m_musicDue.front();
    m_musicDue.pop_front();
    if (due.round != m_round || !m_inRound || ended())
        return;
    if (musicAudioSource.alive()) {
        // The call comes on the first frame at or after the lead time: the music starts as far
        // into the song as that frame is late, in step with the spawner's clock.
        double const late = platform::Time::time() - due.at;
        if (late > 0)
            musicAudioSource->setTime(static_cast<float>(late));
        musicAudioSource->play();
    }
    // From here on onStateUpdate treats silence as the end of the round, also when there is no
    // clip or no source to play.
    started = true;
    if (m_canvasGroup.alive())
        m_canvasGroup->setBlocksRaycasts(true);
    m_record.musicStart = roundTime();
}

// The first end stands: a later one, such as Space after a loss, returns before it touches the
// result. m_inRound stays true afterwards, which is how ExitClick and setUp know that listeners
// are still attached.
void PlayState::endRound(RoundRecord::Result result)
{
    if (ended() || !m_inRound)
        return;
    // A song without its audio ends as soon as its music would have: that is no win.
    if (result == RoundRecord::Result::Won && !m_hasMusic)
        result = RoundRecord::Result::Lost;
    m_record.result = result;
    m_record.endTime = roundTime();
    if (musicAudioSource.alive())
        musicAudioSource->stop();
    if (noteSpawnMediator.alive())
        noteSpawnMediator->StopSpawn();
    // A round ended during its countdown (Space) counts no further: no picture stays up behind the
    // panel and no count is heard after it.
    stopRoutine(m_countdown);
    if (imgCountdown.alive())
        imgCountdown->gameObject().setActive(false);
    if (soundAudioSource.alive())
        soundAudioSource->stop();
    // Space releases end a paused round too: its result panel replaces the pause panel.
    setActive(pauseCanvas, false);
    setActive(result == RoundRecord::Result::Won ? winCanvas : loseCanvas, true);
    // A round ended before its music started (Space) must still let the panel's buttons work.
    if (m_canvasGroup.alive())
        m_canvasGroup->setBlocksRaycasts(true);
}

void PlayState::pollKeys()
{
    if (!isCurrent())
        return;
    // Presses are handled before releases. A key that goes down and up within one frame then
    // starts a hold and ends it; the other way round, the release would find no hold and the lane
    // would stay held.
    for (int lane = 0; lane < laneCount; ++lane) {
        if (laneKeys[static_cast<std::size_t>(lane)].wentDown())
            OnButtonClick(lane);
    }
    for (int lane = 0; lane < laneCount; ++lane) {
        if (laneKeys[static_cast<std::size_t>(lane)].wentUp())
            OnCancelClickButton(lane);
    }
    if (platform::Input::keyUp(platform::Key::Space))
        endRound(RoundRecord::Result::Won);
}

void PlayState::trackHolds()
{
    for (int lane = 0; lane < laneCount && lane < static_cast<int>(clicking.size()); ++lane) {
        if (!clicking[static_cast<std::size_t>(lane)])
            continue;
        // Repeated each frame, because the reset started by the press puts the animation back to 0
        // after half a second. Values are lane + 1, as 0 is the rest pose; with two lanes held the
        // higher one wins.
        setPlayerDirect(lane + 1);
        // Seconds. onStateUpdate runs this before the keys, so the frame of the press adds nothing
        // and the frame of the release still counts.
        listTimeClick[static_cast<std::size_t>(lane)] += platform::Time::smoothDelta();
    }
}

void PlayState::OnButtonClick(int direct)
{
    // A paused round stands still: its frozen notes take no presses.
    if (!started || pause || !isCurrent() || direct < 0 || direct >= static_cast<int>(listNodeItem.size()))
        return;
    // A round that has ended takes no more presses: its result stands.
    if (ended())
        return;
    stopRoutine(resetMyAniCoroutine);
    // Notes are appended as they spawn, so the front is the lane's oldest player note, and it is
    // the only one a press can take.
    auto& queue = listNodeItem[static_cast<std::size_t>(direct)];
    while (!queue.empty() && !queue.front().alive())
        queue.pop_front();
    // Pressing before the front note reaches the hit zone costs the same as pressing in an empty
    // lane, and the note stays in the queue.
    if (queue.empty() || queue.front()->status != Status::CAN_EAT) {
        restartMyReset();
        ++m_record.emptyPresses;
        changeHealth(emptyPressHealth);
        return;
    }
    setPlayerDirect(direct + 1);
    stopRoutine(resetMyAniCoroutine);
    restartMyReset();

    NoteItem& head = *queue.front();
    // Distance from the hit line at 200 - H, early or late alike. With H = 1920 and the head at
    // -1650 it is |-1650 + 1920 - 200| = 70, grade 1, worth 0.1 health for a tap.
    float const distance
        = std::abs(head.transform().localPosition().y + GameParameter::GetScreeHeight() - 200);
    int const grade = GradeOf(distance);
    ++m_record.grades[static_cast<std::size_t>(grade)];
    SpawnEatEffect(grade, direct);
    if (head.type == NoteType::SHORT) {
        changeHealth(TapHealth(grade));
        releaseNote(head);
        queue.pop_front();
        return;
    }
    if (auto* mask = at(listMask, direct))
        mask->setEnabled(true);
    // A long note changes no health at the press; its hold is scored on release. It stays at the
    // front of the queue, where OnCancelClickButton looks for it.
    clicking[static_cast<std::size_t>(direct)] = true;
    listTimeClick[static_cast<std::size_t>(direct)] = 0;
    head.HideArrow();
    // Keeps onTriggerExit from reporting a miss as the note leaves the hit zone, and lets
    // onLateFrame shorten the tail.
    head.status = Status::EATING;
}

// Reached from a key release and from the tail's end. Whichever comes first clears clicking, so
// the other returns at the guard and a hold is scored once.
void PlayState::OnCancelClickButton(int direct)
{
    if (!isCurrent() || direct < 0 || direct >= static_cast<int>(clicking.size())
        || !clicking[static_cast<std::size_t>(direct)])
        return;
    resetMyAniCoroutine = startRoutine(ResetMyAnimation());
    auto& queue = listNodeItem[static_cast<std::size_t>(direct)];
    while (!queue.empty() && !queue.front().alive())
        queue.pop_front();
    if (!queue.empty()) {
        NoteItem& head = *queue.front();
        releaseNote(head);
        // Must come before listTimeClick is zeroed below, since the held time is read there. The
        // note's lane and duration are read after its release to the pool, which relies on Despawn
        // leaving them as they are.
        OnEatLongNote(head);
    }
    if (auto* mask = at(listMask, direct))
        mask->setEnabled(false);
    clicking[static_cast<std::size_t>(direct)] = false;
    listTimeClick[static_cast<std::size_t>(direct)] = 0;
}

void PlayState::OnClicking(int) { }

void PlayState::SpawnEatEffect(int type, int direct)
{
    // The lane's mask supplies the position, so a lane without one shows no effect.
    auto* mask = at(listMask, direct);
    if (!poolEatEffect.alive() || !mask)
        return;
    auto position = mask->transform().position();
    position.y -= 8.5f;
    auto popup
        = poolEatEffect->spawn(position, platform::Quaternion::identity(), &poolEatEffect->transform());
    if (!popup.alive())
        return;
    popup->transform().setAsLastSibling();
    if (auto* effect = popup->getComponent<EatEffect>())
        effect->SetData(type);
}

void PlayState::OnAddNewNote(NoteItem& note)
{
    if (note.direct < 0 || note.direct >= static_cast<int>(listNodeItem.size()))
        return;
    listNodeItem[static_cast<std::size_t>(note.direct)].push_back(note);
}

void PlayState::OnMissNote(NoteItem& note)
{
    resetMyAniCoroutine = startRoutine(ResetMyAnimation());
    // Taken out of the queue so that the next note can be hit, but not despawned: it scrolls on,
    // and the completion of its Move returns it to the pool.
    OnEatNote(note);
    ++m_record.misses;
    changeHealth(missHealth);
}

void PlayState::OnStartEatNotMustClick(NoteItem& note)
{
    stopRoutine(resetOpAniCoroutine);
    setOpponentDirect(note.direct + 1);
    OnEatNote(note);
    // A tap is done at the hit line. A long note keeps scrolling and the opponent keeps the pose
    // until OnFinishEatNotMustClick.
    if (note.type == NoteType::SHORT) {
        releaseNote(note);
        restartOpReset();
    }
}

void PlayState::OnFinishEatNotMustClick(NoteItem& note)
{
    setOpponentDirect(0);
    stopRoutine(resetOpAniCoroutine);
    restartOpReset();
    releaseNote(note);
}

void PlayState::OnEatNote(NoteItem& note)
{
    if (note.direct < 0 || note.direct >= static_cast<int>(listNodeItem.size()))
        return;
    auto& queue = listNodeItem[static_cast<std::size_t>(note.direct)];
    // Matches by address anywhere in the queue. Opponent notes are not queued, so for them nothing
    // is removed.
    std::erase_if(queue, [&note](platform::Ref<NoteItem> const& item) { return item.get() == &note; });
}

void PlayState::OnEatLongNote(NoteItem& note)
{
    float const held = listTimeClick[static_cast<std::size_t>(note.direct)];
    int const row = HoldRow(held, note.duration);
    ++m_record.holds[static_cast<std::size_t>(row)];
    changeHealth(HoldHealth(row));
    OnEatNote(note);
}

platform::Routine PlayState::ResetMyAnimation()
{
    co_await platform::Seconds { 0.5f };
    setPlayerDirect(0);
}

platform::Routine PlayState::ResetOpAnimation()
{
    co_await platform::Seconds { 0.5f };
    setOpponentDirect(0);
}

// Replaces the stored handle without stopping the routine behind it, so OnButtonClick stops that
// one first; otherwise an older reset could cut the new pose short.
void PlayState::restartMyReset()
{
    resetMyAniCoroutine = startRoutine(ResetMyAnimation());
}

void PlayState::restartOpReset()
{
    resetOpAniCoroutine = startRoutine(ResetOpAnimation());
}

void PlayState::setPlayerDirect(int value)
{
    if (MusicPlayerState::instance.alive() && MusicPlayerState::instance->charPlayerAnim.alive())
        MusicPlayerState::instance->charPlayerAnim->setInteger("direct", value);
}

void PlayState::setOpponentDirect(int value)
{
    if (MusicPlayerState::instance.alive() && MusicPlayerState::instance->charEnemyAnim.alive())
        MusicPlayerState::instance->charEnemyAnim->setInteger("direct", value);
}

// The bounds are inclusive: 50 is still grade 0, 100 grade 1 and 150 grade 2; anything beyond is
// grade 3.
int PlayState::GradeOf(float distance)
{
    if (distance <= 50)
        return 0;
    if (distance <= 100)
        return 1;
    if (distance <= 150)
        return 2;
    return 3;
}

float PlayState::TapHealth(int grade)
{
    // Grades 2 and 3 cost health although the note was hit. The clamp below keeps the index inside
    // the table.
    constexpr float amounts[] { 0.2f, 0.1f, -0.02f, -0.05f };
    return amounts[std::clamp(grade, 0, 3)];
}

// Compares the held time with three quarters, half and a quarter of the duration, after converting
// seconds to ms. For a duration of 800 the limits are 600, 400 and 200, so 0.45 s is 450 and gives
// row 1. A duration of 0 gives row 0.
int PlayState::HoldRow(float heldSeconds, float duration)
{
    float const held = heldSeconds * 1000;
    if (held >= (duration * 3) * 0.25f)
        return 0;
    if (held >= (duration + duration) * 0.25f)
        return 1;
    if (held >= duration * 0.25f)
        return 2;
    return 3;
}

float PlayState::HoldHealth(int row)
{
    return TapHealth(row);
}

void PlayState::changeHealth(float amount)
{
    if (sldScore.alive())
        sldScore->setValue(sldScore->value() + amount);
}

void PlayState::releaseNote(NoteItem& note)
{
    // The scroll is stopped first; otherwise its completion would despawn the object later,
    // perhaps when it is already in use as another note.
    note.KillMove();
    if (!noteSpawnMediator.alive())
        return;
    NotePool* pool = noteSpawnMediator->notePool.get();
    // The mediator fills notePool in its first frame, so before that the pool is looked up on its
    // object.
    if (!pool)
        pool = noteSpawnMediator->getComponent<NotePool>();
    if (pool)
        pool->Despawn(note);
}

void PlayState::clearNotes()
{
    if (!noteSpawnMediator.alive())
        return;
    NotePool* pool = noteSpawnMediator->notePool.get();
    if (!pool)
        pool = noteSpawnMediator->getComponent<NotePool>();
    if (!pool)
        return;
    for (auto const& parent : pool->listParent) {
        if (!parent.alive())
            continue;
        // Collected before any is despawned, so the child indices cannot shift under the loop if
        // Despawn moves a note. Walking the lane parents also finds opponent notes and missed
        // ones, which are in no queue.
        std::vector<platform::Ref<NoteItem>> live;
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            if (auto* note = parent->child(i).gameObject().getComponent<NoteItem>())
                if (note->gameObject().activeSelf())
                    live.emplace_back(*note);
        for (auto const& note : live)
            if (note.alive())
                pool->Despawn(*note);
    }
    for (auto& queue : listNodeItem)
        queue.clear();
}

// Stays true after the round has ended, until ExitClick; code that needs a running round also asks
// ended().
bool PlayState::inRound() const
{
    return m_inRound && isCurrent();
}

bool PlayState::isCurrent() const
{
    return gameStateMachine.alive() && gameStateMachine->currentStateName() == "PlayState";
}

double PlayState::roundTime() const
{
    return platform::Time::time() - m_roundStart;
}
