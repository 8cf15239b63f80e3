// GameObject.h: a scene object: a name, an active flag, a transform, components and child objects.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

enum class HideFlags { None, HideAndDontSave };

class GameObject final : public Object {
public:
    // New objects sit at the top level of the loaded scene, active. A hide-and-don't-save object
    // is never saved and is kept when scenes unload; give the flag here, before any component.
    static Ref<GameObject> create(std::string name = {}, HideFlags flags = HideFlags::None);

    // Copies of a template with its components and children. The copy of an inactive template
    // is inactive and gets no callbacks until it is activated; an active copy's components wake
    // and enable inside the call. Refs inside the template that point into it point into the copy.
    // At top level, at the template's world position and rotation:
    static Ref<GameObject> instantiate(GameObject& original);
    // Under parent: KeepWorld::No keeps the template's local values, Yes its world placement.
    static Ref<GameObject> instantiate(
        GameObject& original, Transform& parent, KeepWorld keep = KeepWorld::No);
    // At a world position and rotation, under parent or at the top level.
    static Ref<GameObject> instantiate(
        GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // Copies the component's object; returns the copy's matching component.
    template <class T, class... Rest>
    requires std::derived_from<T, Component>
    static Ref<T> instantiate(T& original, Rest&&... rest);

    struct PrivateTag { };
    GameObject(PrivateTag, std::string name);
    ~GameObject() override;
    GameObject(GameObject const&) = delete;
    GameObject& operator=(GameObject const&) = delete;

    std::string const& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    std::string const& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }

    // Activating wakes (first time only) and enables the components of this object and of its
    // descendants that become active in the hierarchy, inside the call; deactivating disables
    // them and drops their routines.
    void setActive(bool active);
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }

    Transform& transform() { return m_transform; }
    Transform const& transform() const { return m_transform; }

    HideFlags hideFlags() const { return m_hideFlags; }
    void setHideFlags(HideFlags flags) { m_hideFlags = flags; }
    // Kept, with its children, when a scene load replaces the loaded scene.
    bool survivesSceneLoads() const { return m_survivesSceneLoads; }

    // Takes effect at the end of the current frame; until then alive, and still listed as a child.
    void destroy();
    bool destroyRequested() const { return m_destroyRequested; }

    // Wake, then enable, run inside the call when this object is active in the hierarchy.
    template <class T, class... Args>
    requires std::derived_from<T, Component> T& addComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }

    // First component of type T on this object (live or destroyed later this frame); null when none.
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // This object first, then its descendants depth first in sibling order.
    template <class T> T* getComponentInChildren(IncludeInactive include = IncludeInactive::No) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(IncludeInactive include = IncludeInactive::No) const;
    // This object first, then its ancestors.
    template <class T> T* getComponentInParent() const;

    std::size_t componentCount() const { return m_components.size(); }
    Component& componentAt(std::size_t index) const { return *m_components.at(index); }

    // Every object of the loaded scenes (survivors and hidden ones included), depth first; stops
    // when visit returns true.
    static void forEachLoaded(std::function<bool(GameObject&)> const& visit);

private:
    friend class Component;
    friend class Engine;
    friend class Transform;

    struct CopyPlan;
    // Copies names, flags, placement and children, and reserves ids for the components; no
    // callbacks run until the copy joins the hierarchy.
    static std::unique_ptr<GameObject> copyStructure(GameObject& original, CopyPlan& plan);
    void attach(std::unique_ptr<Component> component);
    // Brings the active-in-hierarchy flags of this subtree up to date, then runs the callbacks:
    // every flag first, so a wake sees its whole subtree (and scene) already active.
    void refreshActive();
    struct ActiveChange {
        GameObject* object { nullptr };
        bool active { false };
    };
    void collectActiveChanges(std::vector<ActiveChange>& changes);
    static void runActiveCallbacks(std::vector<ActiveChange> const& changes);
    GameObject* parentObject() const { return m_parent; }
    bool visit(std::function<bool(GameObject&)> const& visitor);

    std::string m_name;
    std::string m_tag;
    Transform m_transform { *this };
    GameObject* m_parent { nullptr }; // The owner when set; the engine owns top-level objects.
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    HideFlags m_hideFlags { HideFlags::None };
    bool m_activeSelf { true };
    bool m_activeInHierarchy { false };
    bool m_survivesSceneLoads { false };
    bool m_destroyRequested { false };
    // Created while a scene is being built: joins the hierarchy once the whole scene exists.
    bool m_awaitingSceneStart { false };
};

template <class T> T* GameObject::getComponent() const
{
    for (auto const& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get()))
            return match;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const
{
    std::vector<T*> found;
    for (auto const& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get()))
            found.push_back(match);
    }
    return found;
}

template <class T> T* GameObject::getComponentInChildren(IncludeInactive include) const
{
    if (include == IncludeInactive::Yes || m_activeInHierarchy) {
        if (auto* own = getComponent<T>())
            return own;
    }
    for (auto const& child : m_children) {
        if (auto* found = child->getComponentInChildren<T>(include))
            return found;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(IncludeInactive include) const
{
    std::vector<T*> found;
    if (include == IncludeInactive::Yes || m_activeInHierarchy)
        found = getComponents<T>();
    for (auto const& child : m_children) {
        auto more = child->getComponentsInChildren<T>(include);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T> T* GameObject::getComponentInParent() const
{
    for (auto const* object = this; object; object = object->m_parent) {
        if (auto* found = object->getComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T, class... Rest>
requires std::derived_from<T, Component> Ref<T> GameObject::instantiate(T& original, Rest&&... rest)
{
    auto& source = original.gameObject();
    std::size_t index = 0;
    while (&source.componentAt(index) != &original)
        ++index;
    Ref<GameObject> copy = instantiate(source, std::forward<Rest>(rest)...);
    return Ref<T>(static_cast<T&>(copy->componentAt(index)));
}

template <class T> T* Component::getComponent() const
{
    return gameObject().getComponent<T>();
}

template <class T> std::vector<T*> Component::getComponents() const
{
    return gameObject().getComponents<T>();
}

template <class T> T* Component::getComponentInChildren(IncludeInactive include) const
{
    return gameObject().getComponentInChildren<T>(include);
}

template <class T> T* Component::findObjectOfType(IncludeInactive include)
{
    T* found = nullptr;
    GameObject::forEachLoaded([&](GameObject& object) {
        if (include == IncludeInactive::No && !object.activeInHierarchy())
            return false;
        found = object.getComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T> std::vector<T*> Component::findObjectsOfType(IncludeInactive include)
{
    std::vector<T*> found;
    GameObject::forEachLoaded([&](GameObject& object) {
        if (include == IncludeInactive::Yes || object.activeInHierarchy()) {
            auto more = object.getComponents<T>();
            found.insert(found.end(), more.begin(), more.end());
        }
        return false;
    });
    return found;
}

} // namespace platform
