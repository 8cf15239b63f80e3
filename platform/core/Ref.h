// Ref.h: a weak reference to an engine object (component, scene object, transform) by slot and generation.
#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectTable.h"

#include <concepts>
#include <cstddef>
#include <string>

namespace platform {

// Two tests, on purpose: alive() is the engine's liveness test (a destroyed target is missing even
// though this still names it); isSet() only says whether it was ever given a target.
// T may be incomplete where a Ref is only stored; it must derive from Object where it is resolved.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T& target)
        : m_id(static_cast<Object const&>(target).objectId())
    {
    }
    Ref(T* target)
        : m_id(target ? static_cast<Object const*>(target)->objectId() : ObjectId {})
    {
    }
    template <class U>
    requires std::derived_from<U, T> Ref(Ref<U> const& other)
        : m_id(ObjectTable::remapped(other.objectId()))
    {
    }
    // Copies made while a subtree is instantiated point at the copies of targets inside it.
    Ref(Ref const& other)
        : m_id(ObjectTable::remapped(other.m_id))
    {
    }
    Ref& operator=(Ref const& other)
    {
        m_id = ObjectTable::remapped(other.m_id);
        return *this;
    }

    bool alive() const { return ObjectTable::resolve(m_id) != nullptr; }
    bool isSet() const { return m_id.isSet(); }
    void reset() { m_id = {}; }

    // Null when missing.
    T* get() const { return static_cast<T*>(ObjectTable::resolve(m_id)); }
    // Fails with a null reference when missing.
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }

    ObjectId objectId() const { return m_id; }

    template <class U> bool operator==(Ref<U> const& other) const { return m_id == other.objectId(); }
    bool operator==(T const* target) const
    {
        return target ? m_id == static_cast<Object const*>(target)->objectId() : !m_id.isSet();
    }

    // Only for ids known to name a T (used by refCast).
    static Ref fromId(ObjectId id)
    {
        Ref ref;
        ref.m_id = id;
        return ref;
    }

private:
    T& checked() const
    {
        T* target = get();
        if (!target)
            throw NullReferenceError(m_id.isSet()
                    ? "The object this reference names has been destroyed; test alive() first."
                    : "This reference was never set; assign it before use.");
        return *target;
    }

    ObjectId m_id;
};

// A Ref of the derived type when the target is one, an unset Ref otherwise.
template <class U, class T> Ref<U> refCast(Ref<T> const& ref)
{
    if (auto* target = dynamic_cast<U*>(static_cast<Object*>(ref.get())))
        return Ref<U>(*target);
    return {};
}

} // namespace platform

template <class T> struct std::hash<platform::Ref<T>> {
    std::size_t operator()(platform::Ref<T> const& ref) const noexcept
    {
        return std::hash<platform::ObjectId> {}(ref.objectId());
    }
};
