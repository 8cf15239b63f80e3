/*
 * Maps ids to objects through reusable slots, with a generation that tells a slot's earlier users
 * from its present one. allocate() and release() bracket an object's life. For copying, reserve()
 * hands out an id early, setPendingId() passes it to the next allocate(), and a RemapScope lets
 * remapped() swap original ids for those of the copies.
 */
#include "platform/core/ObjectTable.h"
#include "platform/core/Object.h"

#include <cassert>

namespace platform {

namespace {

struct Slot {
    Object* object { nullptr };
    std::uint32_t generation { 1 };
    bool reserved { false };
};

struct Table {
    std::vector<Slot> slots { Slot {} }; // Slot 0 stays empty: it is the "never set" id.
    std::vector<std::uint32_t> freeSlots;
    std::size_t live { 0 };
};

Table& table()
{
    // NOTE: never destroyed. A Ref kept by a static (a cached settings asset holding a template)
    // is resolved while the statics are torn down at exit, possibly after this table's turn.
    union Immortal {
        Immortal()
            : table()
        {
        }
        // A union does not destroy its members by itself, so this empty destructor leaves the
        // table usable during exit.
        ~Immortal() { }
        Table table;
    };
    static Immortal instance;
    return instance.table;
}

thread_local ObjectTable::RemapScope* t_remap = nullptr;
thread_local std::unordered_map<ObjectId, ObjectId> const* t_remapMap = nullptr;
thread_local ObjectId t_pendingId {};

std::uint32_t takeSlot()
{
    auto& t = table();
    if (!t.freeSlots.empty()) {
        auto slot = t.freeSlots.back();
        t.freeSlots.pop_back();
        return slot;
    }
    // Growing may move the slots, so a Slot reference taken before this call must not be used
    // after it.
    t.slots.emplace_back();
    return static_cast<std::uint32_t>(t.slots.size() - 1);
}

void freeSlot(std::uint32_t slot)
{
    auto& t = table();
    auto& s = t.slots[slot];
    s.object = nullptr;
    s.reserved = false;
    // Makes earlier ids stale: slot 5 at generation 1 is next handed out at generation 2, and
    // resolve() gives null for the old id.
    ++s.generation;
    t.freeSlots.push_back(slot);
}

} // namespace

Object* ObjectTable::resolve(ObjectId id)
{
    auto& t = table();
    if (id.slot == 0 || id.slot >= t.slots.size())
        return nullptr;
    auto const& s = t.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

ObjectId ObjectTable::allocate(Object& object)
{
    auto& t = table();
    if (t_pendingId.isSet()) {
        ObjectId id = t_pendingId;
        // Cleared before the check, so a pending id serves one construction at most. If its
        // reservation is gone, a new slot is taken below.
        t_pendingId = {};
        auto& s = t.slots[id.slot];
        if (s.reserved && s.generation == id.generation) {
            s.object = &object;
            s.reserved = false;
            ++t.live;
            return id;
        }
    }
    auto slot = takeSlot();
    auto& s = t.slots[slot];
    s.object = &object;
    ++t.live;
    return { slot, s.generation };
}

void ObjectTable::release(ObjectId id)
{
    auto& t = table();
    if (id.slot == 0 || id.slot >= t.slots.size())
        return;
    auto& s = t.slots[id.slot];
    if (s.generation != id.generation)
        return;
    // A slot that was only reserved has not been counted as live.
    if (s.object)
        --t.live;
    freeSlot(id.slot);
}

ObjectId ObjectTable::reserve()
{
    auto slot = takeSlot();
    auto& s = table().slots[slot];
    s.reserved = true;
    return { slot, s.generation };
}

void ObjectTable::unreserve(ObjectId id)
{
    auto& t = table();
    if (id.slot == 0 || id.slot >= t.slots.size())
        return;
    auto& s = t.slots[id.slot];
    // Once allocate() has filled the slot this does nothing, and the slot is freed by release()
    // instead.
    if (s.generation == id.generation && s.reserved && !s.object)
        freeSlot(id.slot);
}

ObjectTable::RemapScope::RemapScope(std::unordered_map<ObjectId, ObjectId> const& map)
    : m_map(map)
    , m_previous(t_remap)
{
    t_remap = this;
    // The map is kept by reference and must outlive the scope. An inner scope's map replaces the
    // outer one rather than adding to it.
    t_remapMap = &m_map;
}

ObjectTable::RemapScope::~RemapScope()
{
    t_remap = m_previous;
    t_remapMap = m_previous ? &m_previous->m_map : nullptr;
}

ObjectId ObjectTable::remapped(ObjectId id)
{
    if (!t_remapMap || !id.isSet())
        return id;
    auto found = t_remapMap->find(id);
    return found == t_remapMap->end() ? id : found->second;
}

void ObjectTable::setPendingId(ObjectId id)
{
    t_pendingId = id;
}

std::size_t ObjectTable::liveCount()
{
    return table().live;
}

} // namespace platform
