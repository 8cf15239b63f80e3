// Transform.h: where a scene object sits: its parent, its children in sibling order, and its local and world
// placement.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

#include <cstddef>
#include <string_view>

namespace platform {

class GameObject;

enum class KeepWorld { No, Yes };

// Owned by its GameObject, one each; the children themselves are owned by the GameObject too.
// World values combine the parents' translation, rotation and scale (scale component-wise, so a
// rotated child of a non-uniformly scaled parent reads a lossy scale).
class Transform final : public Object {
public:
    GameObject& gameObject() const { return *m_gameObject; }

    // Null at the top level.
    Transform* parent() const;
    // Null moves the object to the top level of the loaded scene. KeepWorld::Yes keeps the world
    // placement (adjusting local values), KeepWorld::No keeps the local values. Refuses (logs an
    // error) to make an object its own ancestor.
    void setParent(Transform* parent, KeepWorld keep = KeepWorld::Yes);
    Transform& root();
    bool isChildOf(Transform const& ancestor) const;

    std::size_t childCount() const;
    // Fails with an argument-out-of-range error past the last child.
    Transform& child(std::size_t index) const;
    // First direct child with that name; null when none.
    Transform* find(std::string_view name) const;
    // Position among the parent's children (or among the top-level objects).
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Drawn last: on top of its siblings.
    void setAsLastSibling();
    void setAsFirstSibling();

    Vector3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vector3 position) { m_localPosition = position; }
    Quaternion localRotation() const { return m_localRotation; }
    void setLocalRotation(Quaternion rotation) { m_localRotation = rotation; }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { m_localRotation = Quaternion::euler(degrees); }
    Vector3 localScale() const { return m_localScale; }
    void setLocalScale(Vector3 scale) { m_localScale = scale; }

    Vector3 position() const;
    void setPosition(Vector3 position);
    Quaternion rotation() const;
    void setRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
    Vector3 lossyScale() const;

    // Local point to world, and back.
    Vector3 transformPoint(Vector3 point) const;
    Vector3 inverseTransformPoint(Vector3 point) const;
    // Moves by a world-space offset.
    void translate(Vector3 offset) { setPosition(position() + offset); }

private:
    friend class GameObject;
    explicit Transform(GameObject& owner)
        : m_gameObject(&owner)
    {
    }

    GameObject* m_gameObject { nullptr };
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale { 1, 1, 1 };
};

} // namespace platform
