// TriggerWorld.h: the current engine's 2D trigger physics: contacts of the live colliders, enter and exit per
// fixed step.
#pragma once

#include "platform/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Collider;

// One per engine, made when the first collider wakes, run in the fixed-step phase after the
// fixed-step callbacks (so nothing happens at time scale 0). Each step:
// - a contact ends (exit) when its boxes no longer overlap, or when one collider was disabled or
//   taken out of the hierarchy since the contact began; the exit then reaches only the side that
//   stayed, so no stale exit reaches an object that was despawned and reused (a destroyed
//   collider's contacts end as it is destroyed, at the end of its frame: see release);
// - a contact begins (enter) when two active and enabled colliders overlap;
// - exits are delivered before enters, each to every component of the object, over snapshots:
//   handlers may deactivate or destroy objects, and an enter whose collider a handler took away
//   is dropped.
class TriggerWorld {
public:
    static TriggerWorld& current();

    // Colliders join when they wake; gone ones drop out by themselves.
    void add(Collider& collider);
    // A collider being destroyed: its contacts end now, and the exits reach the other sides that
    // are not being destroyed too.
    void release(Collider& collider);
    void step();

    std::size_t contactCount() const { return m_contacts.size(); }
    // Whether the two colliders are in contact as of the last step.
    bool touching(Collider const& a, Collider const& b) const;

private:
    struct Contact {
        Ref<Collider> a;
        Ref<Collider> b;
        std::uint32_t presenceA { 0 };
        std::uint32_t presenceB { 0 };
    };

    static bool isFresh(Contact const& contact);
    static void deliver(Collider& receiver, Collider& other, bool enter);

    std::vector<Ref<Collider>> m_colliders;
    std::vector<Contact> m_contacts;
};

} // namespace platform
