// NoteSpawnMediator.h: the round's chart clock; releases the chart's notes as they fall due, one per frame
// at most, and scrolls them down their lanes.
#pragma once

#include "Game/Scripts/Note.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"

#include <optional>
#include <vector>

namespace platform {
class Transform;
}

class NotePool;

// Lives on the object of its NotePool. Lane geometry, in a lane parent's local units (y up): spawn
// line at y 0, hit line at 200 - H, scroll end at -3H after moveDuration seconds.
class NoteSpawnMediator final : public platform::ComponentOf<NoteSpawnMediator> {
public:
    // Authored spawn points at lane-local y 0, index = lane.
    std::vector<platform::Ref<platform::Transform>> listSpawnTransforms;
    std::optional<std::vector<Note>> listNotes; // None when stopped.
    float moveDuration { 5 };
    platform::Ref<NotePool> notePool;
    bool startSpawn { false };
    float time { 0 }; // Chart clock, ms.
    int noteIdx { 0 };

    void SetData(std::vector<Note> listNote);
    // Starts the clock at time (ms; the round passes the song's offset).
    void StartSpawn(float time);
    void StopSpawn();

    // Scroll speed k in units per ms: 3H over the 5 s scroll.
    static float ScrollSpeed();
    // Milliseconds from a note's spawn to its arrival at the hit line.
    static float LeadTime();
    // The tail length t of a note with this sustain (ms): 0 for a tap note, at most H.
    static float TailLength(float sustain);

protected:
    void onFirstFrame() override;
    void onFrame(float deltaSeconds) override;

private:
    // delay: seconds before the note starts to scroll (see onFrame).
    void Spawn(Note const& note, float delay);
};
