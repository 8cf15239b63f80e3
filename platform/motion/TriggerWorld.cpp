/*
 * Finds which colliders overlap on each fixed step and tells both sides when a contact begins or
 * ends. Colliders add themselves on waking; a step sorts the known contacts into kept and ended,
 * looks for new pairs, stores the result and only then calls the trigger hooks. Those hooks may
 * disable, despawn or destroy things, so a contact stores each side's presence count and is
 * checked again before delivery. A collider being destroyed leaves through release instead, which
 * sends the exits while it can still be named.
 */
#include "platform/motion/TriggerWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/motion/Collider.h"
#include "platform/core/EngineLocal.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace platform {

namespace {

// Slot in the high half and generation in the low, so ids that share a slot but differ in
// generation stay distinct.
std::uint64_t idKey(ObjectId id)
{
    return (std::uint64_t(id.slot) << 32) | id.generation;
}

// The smaller key goes first, so a pair is the same whichever collider is named first.
struct PairKey {
    std::uint64_t first { 0 };
    std::uint64_t second { 0 };
    PairKey(ObjectId a, ObjectId b)
        : first(std::min(idKey(a), idKey(b)))
        , second(std::max(idKey(a), idKey(b)))
    {
    }
    bool operator==(PairKey const&) const = default;
};

struct PairHash {
    std::size_t operator()(PairKey const& key) const noexcept
    {
        // A plain xor would make many pairs collide: 1 with 2 and 4 with 7 both give 3.
        return std::hash<std::uint64_t> {}(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
    }
};

// Destroyed in the same flush: it would hear of a world it is about to leave.
bool leavingToo(Collider const& collider)
{
    // A request on any ancestor counts as well, since children go down with their parent.
    for (Transform const* at = &collider.transform(); at; at = at->parent()) {
        if (at->gameObject().destroyRequested())
            return true;
    }
    return false;
}

} // namespace

TriggerWorld& TriggerWorld::current()
{
    return EngineLocal<TriggerWorld>::ensure(
        Engine::Hook::FixedStep, [](TriggerWorld& world) { world.step(); });
}

void TriggerWorld::add(Collider& collider)
{
    Ref<Collider> ref(collider);
    // Waking again does not list a collider twice, which would pair it with itself.
    if (std::find(m_colliders.begin(), m_colliders.end(), ref) == m_colliders.end())
        m_colliders.push_back(ref);
}

void TriggerWorld::release(Collider& collider)
{
    Ref<Collider> const leaving(collider);
    // Taken out of the list before any hook runs, so handlers see the contacts as ended and may
    // change the list freely.
    std::vector<Contact> ended;
    std::erase_if(m_contacts, [&](Contact const& contact) {
        bool const involved = contact.a == leaving || contact.b == leaving;
        if (involved)
            ended.push_back(contact);
        return involved;
    });
    for (auto const& contact : ended) {
        bool const leavingIsA = contact.a == leaving;
        Collider* other = (leavingIsA ? contact.b : contact.a).get();
        // If the other side has been disabled since the contact was made, its count has moved on
        // and it hears no exit.
        std::uint32_t const presence = leavingIsA ? contact.presenceB : contact.presenceA;
        if (other && other->m_presence == presence && !leavingToo(*other))
            deliver(*other, collider, false);
    }
}

// The counts catch a collider that was disabled and enabled again between two steps, which the
// active check alone would miss. With a stored count of 0 and a current one of 1, the old contact
// ends, and a new one can begin in the same step.
bool TriggerWorld::isFresh(Contact const& contact)
{
    Collider* a = contact.a.get();
    Collider* b = contact.b.get();
    return a && b && a->m_presence == contact.presenceA && b->m_presence == contact.presenceB
        && a->isActiveAndEnabled() && b->isActiveAndEnabled();
}

// Answers from the recorded contacts, not from where the boxes are now.
bool TriggerWorld::touching(Collider const& a, Collider const& b) const
{
    PairKey const wanted(a.objectId(), b.objectId());
    return std::any_of(m_contacts.begin(), m_contacts.end(), [&](Contact const& contact) {
        return PairKey(contact.a.objectId(), contact.b.objectId()) == wanted;
    });
}

void TriggerWorld::step()
{
    std::erase_if(m_colliders, [](Ref<Collider> const& ref) { return !ref.alive(); });

    struct Entry {
        Collider* collider;
        Collider::Box box;
    };
    // Boxes are worked out once here, as the pair loop below reads each of them many times.
    std::vector<Entry> live;
    live.reserve(m_colliders.size());
    for (auto const& ref : m_colliders) {
        Collider* collider = ref.get();
        if (collider->isActiveAndEnabled())
            live.push_back({ collider, collider->worldBox() });
    }

    std::vector<Contact> exits;
    std::vector<Contact> kept;
    std::unordered_set<PairKey, PairHash> keptKeys;
    for (auto const& contact : m_contacts) {
        if (isFresh(contact) && contact.a->worldBox().overlaps(contact.b->worldBox())) {
            kept.push_back(contact);
            keptKeys.insert(PairKey(contact.a.objectId(), contact.b.objectId()));
        } else {
            exits.push_back(contact);
        }
    }
    std::vector<Contact> enters;
    for (std::size_t i = 0; i < live.size(); ++i) {
        // Starting after i tests each pair once: 4 live colliders take 6 tests, and the cost grows
        // with the square of their number.
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            if (!live[i].box.overlaps(live[j].box))
                continue;
            Collider& a = *live[i].collider;
            Collider& b = *live[j].collider;
            if (keptKeys.contains(PairKey(a.objectId(), b.objectId())))
                continue;
            enters.push_back({ Ref<Collider>(a), Ref<Collider>(b), a.m_presence, b.m_presence });
        }
    }
    // Stored before the hooks run, so an exit handler that asks touching() no longer sees the
    // ended contact.
    m_contacts = std::move(kept);

    // Destruction waits for the end of the frame, so every collider named here is still in
    // memory during delivery; a side that was gone already gets nothing.
    for (auto const& contact : exits) {
        Collider* a = contact.a.get();
        Collider* b = contact.b.get();
        if (!a || !b)
            continue;
        // A side that was disabled since then gets no exit, while the other side still hears it.
        if (a->m_presence == contact.presenceA)
            deliver(*a, *b, false);
        if (b->m_presence == contact.presenceB)
            deliver(*b, *a, false);
    }
    for (auto const& contact : enters) {
        // An earlier handler may have despawned either side.
        if (!isFresh(contact))
            continue;
        // Recorded before delivery, so a handler sees the contact and a release can end it.
        m_contacts.push_back(contact);
        deliver(*contact.a, *contact.b, true);
        // The first handler may have disabled either side, and then the second hears nothing.
        if (isFresh(contact))
            deliver(*contact.b, *contact.a, true);
    }
}

void TriggerWorld::deliver(Collider& receiver, Collider& other, bool enter)
{
    auto& object = receiver.gameObject();
    // Works on a copy of the component list, since a handler may add or remove components. One
    // destroyed meanwhile is skipped, and one added meanwhile does not hear this event.
    std::vector<Ref<Component>> components;
    components.reserve(object.componentCount());
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        components.emplace_back(object.componentAt(i));
    for (auto const& ref : components) {
        Component* component = ref.get();
        if (!component)
            continue;
        if (enter)
            component->notifyTriggerEnter(other);
        else
            component->notifyTriggerExit(other);
    }
}

} // namespace platform
