/*
 * Builds, copies, activates and walks the tree of scene objects. A change of activity runs in two
 * passes: the flags of the whole subtree are settled and recorded first, then component callbacks
 * run from that record. Copying first duplicates the objects, then clones their components, then
 * links the finished copy into the tree and activates it through the same two passes. Destruction
 * is only requested here and left to the engine.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectTable.h"

#include <unordered_map>

namespace platform {

// Links each original id to its copy's id, and lists the components still to be cloned with the
// object that will own each one.
struct GameObject::CopyPlan {
    struct PendingCopy {
        Component const* original { nullptr };
        GameObject* owner { nullptr };
        ObjectId id;
    };
    std::unordered_map<ObjectId, ObjectId> map;
    std::vector<PendingCopy> pending;
    // Frees the ids reserved for copies that never came to exist (a component that cannot be copied).
    ~CopyPlan()
    {
        for (auto const& item : pending)
            ObjectTable::unreserve(item.id);
    }
};

GameObject::GameObject(PrivateTag, std::string name)
    : m_name(std::move(name))
{
}

GameObject::~GameObject()
{
    // Components go before the children, each after its own callbacks ran in the engine.
    m_components.clear();
    m_children.clear();
}

Ref<GameObject> GameObject::create(std::string name, HideFlags flags)
{
    auto object = std::make_unique<GameObject>(PrivateTag {}, std::move(name));
    object->m_hideFlags = flags;
    auto& current = engine();
    // While a scene is being built this holds the object inactive, so the refreshActive() below
    // finds no change and runs no callbacks.
    object->m_awaitingSceneStart = current.buildingScene();
    auto& adopted = current.adoptRoot(std::move(object));
    adopted.refreshActive();
    return Ref<GameObject>(adopted);
}

void GameObject::setActive(bool active)
{
    if (active == m_activeSelf)
        return;
    m_activeSelf = active;
    refreshActive();
}

void GameObject::destroy()
{
    if (m_destroyRequested)
        return;
    m_destroyRequested = true;
    // The engine is given the id rather than a pointer, and the flag above keeps an object from
    // being queued twice.
    engine().requestDestroy(objectId());
}

// The owner is set and the component listed before it wakes, so its wake can already reach its
// object and siblings. The reference is taken before the move empties the pointer.
void GameObject::attach(std::unique_ptr<Component> component)
{
    component->m_gameObject = this;
    auto& attached = *component;
    m_components.push_back(std::move(component));
    if (m_activeInHierarchy)
        attached.wakeAndEnable();
}

void GameObject::refreshActive()
{
    std::vector<ActiveChange> changes;
    collectActiveChanges(changes);
    runActiveCallbacks(changes);
}

void GameObject::collectActiveChanges(std::vector<ActiveChange>& changes)
{
    bool active = m_activeSelf && (m_parent ? m_parent->m_activeInHierarchy : !m_awaitingSceneStart);
    // An unchanged object ends the descent, because its descendants depend on it and cannot have
    // changed through it. Deactivating A, whose child B is already switched off, records A alone
    // and never looks at B's children.
    if (active == m_activeInHierarchy)
        return;
    m_activeInHierarchy = active;
    changes.push_back({ this, active });
    for (auto& child : m_children)
        child->collectActiveChanges(changes);
}

void GameObject::runActiveCallbacks(std::vector<ActiveChange> const& changes)
{
    // Callbacks may change the tree: walk over snapshots, and skip an object whose state a
    // callback has flipped back (its own refresh ran whatever that called for).
    std::vector<Component*> components;
    for (auto const& change : changes) {
        auto& object = *change.object;
        components.clear();
        for (auto& component : object.m_components)
            components.push_back(component.get());
        for (auto* component : components) {
            // Checked before each component: if the first of three deactivates the object while
            // waking, the nested refresh handles all three and this loop stops before enabling the
            // other two.
            if (object.m_activeInHierarchy != change.active)
                break;
            if (change.active)
                component->wakeAndEnable();
            else
                component->leaveHierarchy();
        }
    }
}

bool GameObject::visit(std::function<bool(GameObject&)> const& visitor)
{
    if (visitor(*this))
        return true;
    for (auto& child : m_children) {
        if (child->visit(visitor))
            return true;
    }
    return false;
}

// Without an engine nothing is visited. The root and child lists are walked in place, so visit
// must not add or remove objects.
void GameObject::forEachLoaded(std::function<bool(GameObject&)> const& visit)
{
    auto* current = Engine::current();
    if (!current)
        return;
    for (auto& root : current->roots()) {
        if (root->visit(visit))
            return;
    }
}

Ref<GameObject> GameObject::instantiate(GameObject& original)
{
    return instantiate(original, original.transform().position(), original.transform().rotation(), nullptr);
}

Ref<GameObject> GameObject::instantiate(GameObject& original, Transform& parent, KeepWorld keep)
{
    auto position = original.transform().position();
    auto rotation = original.transform().rotation();
    auto localPosition = original.transform().localPosition();
    auto localRotation = original.transform().localRotation();
    // The inner call gives the world placement that KeepWorld::Yes wants; No then overwrites it
    // with the local values. With unrotated, unscaled parents, a template at local x 1 under a
    // parent at 10, copied under a parent at 5, ends at world x 11 for Yes and 6 for No.
    auto copy = instantiate(original, position, rotation, &parent);
    if (keep == KeepWorld::No) {
        copy->transform().setLocalPosition(localPosition);
        copy->transform().setLocalRotation(localRotation);
        copy->transform().setLocalScale(original.transform().localScale());
    }
    return copy;
}

Ref<GameObject> GameObject::instantiate(
    GameObject& original, Vector3 position, Quaternion rotation, Transform* parent)
{
    CopyPlan plan;
    // All ids are mapped before the first clone, so a component can refer to one that is cloned
    // after it.
    auto copy = copyStructure(original, plan);
    {
        ObjectTable::RemapScope remap(plan.map);
        for (auto& item : plan.pending) {
            // The clone is to take this reserved id. It is cleared on success and on failure
            // alike, so that no later object picks it up.
            ObjectTable::setPendingId(item.id);
            std::unique_ptr<Component> component;
            try {
                component = item.original->clone();
            } catch (...) {
                ObjectTable::setPendingId({});
                throw;
            }
            ObjectTable::setPendingId({});
            component->m_gameObject = item.owner;
            // Cloning in plan order keeps each component at its original index, which the
            // component overload of instantiate() relies on to find its match.
            item.owner->m_components.push_back(std::move(component));
        }
    }

    auto& placed = *copy;
    if (parent) {
        placed.m_parent = &parent->gameObject();
        parent->gameObject().m_children.push_back(std::move(copy));
    } else {
        placed.m_awaitingSceneStart = engine().buildingScene();
        engine().adoptRoot(std::move(copy));
    }
    // World placement is set after linking, since the local values behind it depend on the parent.
    placed.transform().setPosition(position);
    placed.transform().setRotation(rotation);
    // The copy was built inactive so that nothing ran half-copied; now it joins the hierarchy.
    placed.refreshActive();
    return Ref<GameObject>(placed);
}

// The active-in-hierarchy, survives-loads and destroy-requested flags are not copied and start at
// their defaults.
std::unique_ptr<GameObject> GameObject::copyStructure(GameObject& original, CopyPlan& plan)
{
    auto copy = std::make_unique<GameObject>(PrivateTag {}, original.m_name);
    copy->m_tag = original.m_tag;
    copy->m_hideFlags = original.m_hideFlags;
    copy->m_activeSelf = original.m_activeSelf;
    copy->m_transform.setLocalPosition(original.m_transform.localPosition());
    copy->m_transform.setLocalRotation(original.m_transform.localRotation());
    copy->m_transform.setLocalScale(original.m_transform.localScale());
    plan.map[original.objectId()] = copy->objectId();
    plan.map[original.m_transform.objectId()] = copy->m_transform.objectId();
    for (auto const& component : original.m_components) {
        auto id = ObjectTable::reserve();
        plan.map[component->objectId()] = id;
        // The raw owner pointer stays valid when the copy is later moved into its parent's list,
        // as only the owning pointer moves.
        plan.pending.push_back({ component.get(), copy.get(), id });
    }
    for (auto const& child : original.m_children) {
        auto childCopy = copyStructure(*child, plan);
        childCopy->m_parent = copy.get();
        copy->m_children.push_back(std::move(childCopy));
    }
    return copy;
}

} // namespace platform
