/*
 * Lends out copies of one object and takes them back instead of destroying them. A copy is listed
 * either as waiting or as spawned, and spawn and despawn move it between the two lists before they
 * switch it on or off, so callbacks that call the pool find the lists up to date. The public calls
 * that use the lists prune them first, because copies can be destroyed without the pool being
 * told.
 */
#include "platform/motion/SpawnPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/Template.h"

#include <algorithm>

namespace platform {

void SpawnPool::setTemplate(std::shared_ptr<Template> original)
{
    // Holding the template keeps its object alive, since the template's destructor destroys it.
    m_template = std::move(original);
    m_original = m_template ? m_template->object() : Ref<GameObject> {};
}

void SpawnPool::setOriginal(GameObject& original)
{
    // A plain object is only referenced; once it is destroyed, spawn finds no source.
    m_template.reset();
    m_original = Ref<GameObject>(original);
}

GameObject* SpawnPool::original() const
{
    return m_original.get();
}

void SpawnPool::prune() const
{
    auto gone = [](Ref<GameObject> const& ref) { return !ref.alive(); };
    std::erase_if(m_waiting, gone);
    std::erase_if(m_spawned, gone);
}

// Made on first need, and again if the holder has been destroyed.
Transform& SpawnPool::ensureHolder()
{
    if (!m_holder.alive()) {
        m_holder = GameObject::create(gameObject().name() + " (waiting)");
        m_holder->transform().setParent(&transform(), KeepWorld::No);
        m_holder->setActive(false);
    }
    return m_holder->transform();
}

// The copy is in neither list yet; the caller files it. An unset reference means there was no
// source.
Ref<GameObject> SpawnPool::makeCopy()
{
    GameObject* source = original();
    if (!source)
        return {};
    // Made under the inactive holder, so nothing of it runs before it is placed and spawned.
    Ref<GameObject> copy = GameObject::instantiate(*source, ensureHolder(), KeepWorld::No);
    if (copy.alive()) {
        copy->setHideFlags(HideFlags::None);
        // Its own flag must be off too, or leaving the inactive holder would activate it before
        // spawn has placed it.
        copy->setActive(false);
    }
    return copy;
}

Ref<GameObject> SpawnPool::spawn(Vector3 position, Quaternion rotation, Transform* parent)
{
    prune();
    GameObject* source = original();
    if (!source) {
        Log::error(
            "The spawn pool of " + describe() + " has no template to copy; give it one with setTemplate().");
        return {};
    }
    Ref<GameObject> object;
    // The copy that came back last goes out first.
    if (!m_waiting.empty()) {
        object = m_waiting.back();
        m_waiting.pop_back();
    } else {
        object = makeCopy();
        if (!object.alive())
            return {};
    }
    auto& placed = object->transform();
    placed.setParent(parent ? parent : &transform(), KeepWorld::No);
    // A reused copy may have been scaled during its last use, so the source's scale is put back.
    placed.setLocalScale(source->transform().localScale());
    placed.setPosition(position);
    placed.setRotation(rotation);
    // Listed before activation, so an enable callback that despawns the object at once finds it
    // here.
    m_spawned.push_back(object);
    object->setActive(true);
    return object;
}

void SpawnPool::despawn(GameObject& object)
{
    prune();
    Ref<GameObject> ref(object);
    if (std::find(m_waiting.begin(), m_waiting.end(), ref) != m_waiting.end())
        return;
    auto found = std::find(m_spawned.begin(), m_spawned.end(), ref);
    if (found == m_spawned.end()) {
        Log::error("\"" + object.name() + "\" was not despawned: it did not come from the spawn pool of "
            + describe() + ".");
        return;
    }
    // Moved before deactivation, so a disable callback that despawns it again finds it waiting and
    // returns early.
    m_spawned.erase(found);
    m_waiting.push_back(ref);
    object.setActive(false);
    // NOTE: the disable callbacks may have destroyed it already; only move what waits.
    if (object.destroyRequested())
        return;
    object.transform().setParent(&ensureHolder(), KeepWorld::No);
}

void SpawnPool::despawnThroughParent(GameObject& object)
{
    // Looks at the direct parent only, so an object spawned under some other parent is refused
    // unless that parent carries a pool.
    Transform* parent = object.transform().parent();
    SpawnPool* pool = parent ? parent->gameObject().getComponent<SpawnPool>() : nullptr;
    if (!pool) {
        Log::error("\"" + object.name() + "\" was not despawned: its parent carries no spawn pool.");
        return;
    }
    pool->despawn(object);
}

void SpawnPool::prewarm(std::size_t count)
{
    prune();
    if (!original()) {
        Log::error(
            "The spawn pool of " + describe() + " has no template to copy; give it one with setTemplate().");
        return;
    }
    // Spawned copies do not count: with 3 waiting, a count of 5 makes 2 more. Stops at the first
    // copy that fails, as trying again could loop forever.
    while (m_waiting.size() < count) {
        Ref<GameObject> copy = makeCopy();
        if (!copy.alive())
            return;
        m_waiting.push_back(copy);
    }
}

std::size_t SpawnPool::spawnedCount() const
{
    prune();
    return m_spawned.size();
}

std::size_t SpawnPool::waitingCount() const
{
    prune();
    return m_waiting.size();
}

bool SpawnPool::isSpawned(GameObject const& object) const
{
    prune();
    return std::find(m_spawned.begin(), m_spawned.end(), &object) != m_spawned.end();
}

} // namespace platform
