/*
 * Keeps the scene tree and works out world placement from it. The links live in the GameObjects:
 * each child is owned by its parent's list, or by the engine's root list at the top level, and
 * moving an object hands that ownership over. Only local values are stored; world values are
 * computed up the parent chain on every read, and world setters convert back through the parent's
 * current placement.
 */
#include "platform/core/Transform.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// A zero scale flattens an axis, so no local value can be recovered from it; 0 keeps infinities
// and NaNs out of the stored placement.
float divideOrZero(float value, float by)
{
    return by == 0 ? 0 : value / by;
}

Vector3 divide(Vector3 value, Vector3 by)
{
    return { divideOrZero(value.x, by.x), divideOrZero(value.y, by.y), divideOrZero(value.z, by.z) };
}

} // namespace

Transform* Transform::parent() const
{
    auto* parentObject = m_gameObject->m_parent;
    return parentObject ? &parentObject->m_transform : nullptr;
}

void Transform::setParent(Transform* newParent, KeepWorld keep)
{
    GameObject& self = *m_gameObject;
    GameObject* parentObject = newParent ? &newParent->gameObject() : nullptr;
    if (parentObject == self.m_parent)
        return;
    // A cycle would leave the objects owning each other and make every walk up the parents
    // endless.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) {
        Log::error("\"" + self.name() + "\" cannot be moved under \"" + parentObject->name()
            + "\": that is inside it.");
        return;
    }
    // Read before the links change, since these are computed through the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    // Holds the object while it is in neither list, so it stays alive during the move.
    std::unique_ptr<GameObject> owned;
    if (auto* oldParent = self.m_parent) {
        auto& siblings = oldParent->m_children;
        auto found = std::find_if(
            siblings.begin(), siblings.end(), [&](auto const& child) { return child.get() == &self; });
        // Ownership must be taken out first; erasing a slot that still owned the object would
        // destroy it.
        owned = std::move(*found);
        siblings.erase(found);
    } else {
        owned = engine().releaseRoot(self);
    }
    if (parentObject) {
        self.m_parent = parentObject;
        parentObject->m_children.push_back(std::move(owned));
    } else {
        self.m_parent = nullptr;
        engine().adoptRoot(std::move(owned));
    }

    // The setters convert through parent(), so they run only after the new link is in place. World
    // scale 2 under a parent of scale 4 gives local scale 0.5.
    if (keep == KeepWorld::Yes) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        m_localScale = parentObject ? divide(worldScale, newParent->lossyScale()) : worldScale;
    }
    self.refreshActive();
}

Transform& Transform::root()
{
    Transform* top = this;
    while (auto* up = top->parent())
        top = up;
    return *top;
}

bool Transform::isChildOf(Transform const& ancestor) const
{
    for (auto const* up = parent(); up; up = up->parent()) {
        if (up == &ancestor)
            return true;
    }
    return false;
}

std::size_t Transform::childCount() const
{
    return m_gameObject->m_children.size();
}

Transform& Transform::child(std::size_t index) const
{
    auto& children = m_gameObject->m_children;
    if (index >= children.size())
        throw ArgumentOutOfRangeError("Child index " + std::to_string(index) + " of \"" + m_gameObject->name()
            + "\" is out of range: it has " + std::to_string(children.size()) + " children.");
    return children[index]->m_transform;
}

Transform* Transform::find(std::string_view name) const
{
    for (auto& child : m_gameObject->m_children) {
        if (child->name() == name)
            return &child->m_transform;
    }
    return nullptr;
}

// Searches the owning list by address; -1 means the object is not in it.
int Transform::siblingIndex() const
{
    auto& siblings = m_gameObject->m_parent ? m_gameObject->m_parent->m_children : engine().roots();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == m_gameObject)
            return static_cast<int>(i);
    }
    return -1;
}

void Transform::setSiblingIndex(int index)
{
    auto& siblings = m_gameObject->m_parent ? m_gameObject->m_parent->m_children : engine().roots();
    int current = siblingIndex();
    if (current < 0 || siblings.empty())
        return;
    int last = static_cast<int>(siblings.size()) - 1;
    // Out-of-range indexes land on the nearest end, which is what lets setAsLastSibling() pass the
    // largest int.
    int target = std::clamp(index, 0, last);
    auto from = siblings.begin() + current;
    auto to = siblings.begin() + target;
    // Rotating shifts only the objects in between and keeps their order. In A B C D, moving A to
    // index 2 gives B C A D; moving D to 1 gives A D B C.
    if (target > current)
        std::rotate(from, from + 1, to + 1);
    else if (target < current)
        std::rotate(to, from, from + 1);
}

void Transform::setAsLastSibling()
{
    setSiblingIndex(std::numeric_limits<int>::max());
}

void Transform::setAsFirstSibling()
{
    setSiblingIndex(0);
}

Vector3 Transform::position() const
{
    auto* up = parent();
    if (!up)
        return m_localPosition;
    // Scale, then rotate, then translate: local x 1 under an unrotated parent at x 10 with scale 2
    // reads 12.
    return up->position() + up->rotation() * Vector3::scale(up->lossyScale(), m_localPosition);
}

void Transform::setPosition(Vector3 position)
{
    auto* up = parent();
    if (!up) {
        m_localPosition = position;
        return;
    }
    // Undoes position() in reverse order: subtract, unrotate, unscale. World x 12 under that
    // parent gives (12 - 10) / 2 = 1.
    m_localPosition = divide(up->rotation().inverse() * (position - up->position()), up->lossyScale());
}

Quaternion Transform::rotation() const
{
    auto* up = parent();
    return up ? up->rotation() * m_localRotation : m_localRotation;
}

void Transform::setRotation(Quaternion rotation)
{
    auto* up = parent();
    // The parent's inverse goes on the left, to cancel the parent factor that rotation() puts
    // there.
    m_localRotation = up ? up->rotation().inverse() * rotation : rotation;
}

Vector3 Transform::lossyScale() const
{
    auto* up = parent();
    return up ? Vector3::scale(up->lossyScale(), m_localScale) : m_localScale;
}

Vector3 Transform::transformPoint(Vector3 point) const
{
    return position() + rotation() * Vector3::scale(lossyScale(), point);
}

Vector3 Transform::inverseTransformPoint(Vector3 point) const
{
    // An axis whose world scale is 0 comes back as 0, so the round trip loses that coordinate.
    return divide(rotation().inverse() * (point - position()), lossyScale());
}

} // namespace platform
