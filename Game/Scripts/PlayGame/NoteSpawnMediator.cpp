#include "Game/Scripts/PlayGame/NoteSpawnMediator.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "Game/Scripts/PlayGame/NotePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SignalHub.h"

#include <algorithm>

void NoteSpawnMediator::onFirstFrame() { notePool = getComponent<NotePool>(); }

void NoteSpawnMediator::onFrame(float deltaSeconds)
{
    if (!startSpawn)
        return;
    time += deltaSeconds * 1000;
    if (!listNotes) {
        startSpawn = false;
        return;
    }
    auto const& notes = *listNotes;
    // One note per frame at most, however many are due: notes of equal time go on successive frames.
    if (noteIdx < static_cast<int>(notes.size()) && time >= notes[noteIdx].time) {
        // The clock passed the note's time somewhere inside this frame, and the tweens still step
        // by the whole frame after this: the scroll waits out the part of the frame before the
        // note was due, so that the note stands where the clock says at the frame's end and meets
        // the hit line with the music. A note held back by the one-per-frame rule starts as it is.
        float const late = (time - notes[noteIdx].time) / 1000;
        Spawn(notes[noteIdx], std::clamp(deltaSeconds - late, 0.0f, deltaSeconds));
        ++noteIdx;
    }
    if (listNotes && noteIdx >= static_cast<int>(listNotes->size()))
        startSpawn = false;
}

void NoteSpawnMediator::SetData(std::vector<Note> listNote)
{
    listNotes = std::move(listNote);
    // ScrollSpeed has the same five seconds built in as 5000 ms; the two must change together.
    moveDuration = 5;
}

void NoteSpawnMediator::StartSpawn(float time)
{
    noteIdx = 0;
    startSpawn = true;
    this->time = time;
}

void NoteSpawnMediator::StopSpawn()
{
    listNotes.reset();
    startSpawn = false;
}

float NoteSpawnMediator::ScrollSpeed() { return 3 * GameParameter::GetScreeHeight() / 5000; }

float NoteSpawnMediator::LeadTime() { return (GameParameter::GetScreeHeight() - 200) / ScrollSpeed(); }

// With H at 1000 and the converted heights left at 200 and 100, a sustain of 1000 ms gives 600 and
// a tail of 500; 300 ms gives 180 and no tail.
float NoteSpawnMediator::TailLength(float sustain)
{
    float const t0 = sustain * ScrollSpeed();
    float t = t0 > GameParameter::ConvertHeightWithCurrentScreen(200)
        ? t0 - GameParameter::ConvertHeightWithCurrentScreen(100)
        : 0;
    return std::min(t, GameParameter::GetScreeHeight());
}

void NoteSpawnMediator::Spawn(Note const& note, float delay)
{
    if (!notePool.alive())
        notePool = getComponent<NotePool>();
    if (!notePool.alive() || note.direct < 0 || note.direct >= static_cast<int>(listSpawnTransforms.size())
        || !listSpawnTransforms[note.direct].alive()) {
        platform::Log::error("NoteSpawnMediator: no pool or spawn point for lane " + std::to_string(note.direct)
            + "; the note is skipped.");
        return;
    }
    float const t = TailLength(note.length);
    float const duration = t / ScrollSpeed();
    auto position = listSpawnTransforms[note.direct]->position();
    NoteItem* item = notePool->SpawnNote(note.direct, note.mustClick, t, position, duration);
    if (!item)
        return;
    platform::Ref<NotePool> pool = notePool;
    platform::Ref<NoteItem> spawned = *item;
    auto despawn = [pool, spawned] {
        if (pool.alive() && spawned.alive())
            pool->Despawn(*spawned);
    };
    item->Move(moveDuration, despawn, delay);
    if (note.mustClick)
        platform::SignalHub::get<AddNewNoteSignal>().dispatch(*item);
}
