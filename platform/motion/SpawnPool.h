// SpawnPool.h: keeps copies of one template for reuse: spawn under a parent at a world position, despawn,
// pre-warm.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class GameObject;
class Template;
class Transform;

// Copies waiting for reuse are inactive and sit under an inactive holder object, a child of the
// pool's object. A spawned copy is placed first and activated last, so its enable callbacks see
// where it stands; despawning deactivates it and moves it back under the holder.
class SpawnPool final : public ComponentOf<SpawnPool> {
public:
    // What the pool copies: a template resource, or any object (an inactive one is best: its
    // components never run).
    void setTemplate(std::shared_ptr<Template> original);
    void setOriginal(GameObject& original);

    // A copy at a world position and rotation under parent (the pool's own object when null),
    // keeping that world position; active on return. Reuses a waiting copy, else makes one.
    // Without a template, logs an error and returns an unset reference.
    Ref<GameObject> spawn(Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // Deactivates a copy of this pool and keeps it for reuse. A copy already waiting is left as it
    // is, so a second despawn does nothing; an object from elsewhere is refused with a logged error.
    void despawn(GameObject& object);
    // Despawns object through the pool on its parent's object (a popup under its pool).
    static void despawnThroughParent(GameObject& object);
    // Makes copies until count of them wait for reuse.
    void prewarm(std::size_t count);

    std::size_t spawnedCount() const;
    std::size_t waitingCount() const;
    bool isSpawned(GameObject const& object) const;

private:
    GameObject* original() const;
    Transform& ensureHolder();
    Ref<GameObject> makeCopy();
    void prune() const;

    std::shared_ptr<Template> m_template;
    Ref<GameObject> m_original;
    Ref<GameObject> m_holder;
    mutable std::vector<Ref<GameObject>> m_waiting;
    mutable std::vector<Ref<GameObject>> m_spawned;
};

} // namespace platform
