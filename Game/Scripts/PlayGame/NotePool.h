// NotePool.h: hands out note objects from the round's pool, placed under their lane.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <vector>

namespace platform {
class SpawnPool;
class Transform;
}

class NoteItem;

class NotePool final : public platform::ComponentOf<NotePool> {
public:
    platform::Ref<platform::SpawnPool> pool;
    // Authored lane parents, index = lane.
    std::vector<platform::Ref<platform::Transform>> listParent;

    // A note at a world position under its lane's parent, keeping that position, set up by
    // NoteItem::SetData. Null (with a logged error) when the pool, the lane or the template is
    // missing.
    NoteItem* SpawnNote(int direct, bool mustClick, float length, platform::Vector3 position, float duration);
    // Back to the pool; a note already back is left alone.
    void Despawn(NoteItem& note);
};
