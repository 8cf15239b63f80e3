/*
 * Takes notes out of a platform spawn pool and puts them back. A spawned note is parented to its
 * lane and given its chart data before the caller sees it; a returned one has its movement stopped
 * first.
 */
#include "Game/Scripts/PlayGame/NotePool.h"

#include "Game/Scripts/PlayGame/NoteItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/motion/SpawnPool.h"

NoteItem* NotePool::SpawnNote(int direct, bool mustClick, float length, platform::Vector3 position, float duration)
{
    if (!pool.alive()) {
        platform::Log::error("NotePool: no spawn pool is set; the note is dropped.");
        return nullptr;
    }
    if (direct < 0 || direct >= static_cast<int>(listParent.size()) || !listParent[direct].alive()) {
        platform::Log::error("NotePool: no lane parent for lane " + std::to_string(direct) + "; the note is dropped.");
        return nullptr;
    }
    auto object = pool->spawn(position, platform::Quaternion::identity(), listParent[direct].get());
    if (!object.alive())
        return nullptr;
    auto* note = object->getComponent<NoteItem>();
    if (!note) {
        platform::Log::error("NotePool: the pooled template carries no NoteItem.");
        // The object has already left the pool, and the caller gets just a null, so it has to be
        // handed back here.
        pool->despawn(*object);
        return nullptr;
    }
    note->SetData(direct, mustClick, length, duration);
    return note;
}

void NotePool::Despawn(NoteItem& note)
{
    note.KillMove();
    if (pool.alive() && pool->isSpawned(note.gameObject()))
        pool->despawn(note.gameObject());
}
