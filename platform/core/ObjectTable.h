// ObjectTable.h: the process-wide table from object ids to live objects (main thread only).
#pragma once

#include "platform/core/ObjectId.h"

#include <unordered_map>
#include <vector>

namespace platform {

class Object;

class ObjectTable {
public:
    // Null when the id was never set or its object is gone.
    static Object* resolve(ObjectId id);

    static ObjectId allocate(Object& object);
    static void release(ObjectId id);

    // Copying a subtree: ids are reserved for the copies before any field is copied, so that a Ref
    // inside the subtree can be pointed at the copy of its target while the copy is being made.
    static ObjectId reserve();
    static void unreserve(ObjectId id);

    // While a RemapScope lives on this thread, copying a Ref maps ids found in the table.
    class RemapScope {
    public:
        explicit RemapScope(std::unordered_map<ObjectId, ObjectId> const& map);
        ~RemapScope();
        RemapScope(RemapScope const&) = delete;
        RemapScope& operator=(RemapScope const&) = delete;

    private:
        std::unordered_map<ObjectId, ObjectId> const& m_map;
        RemapScope* m_previous { nullptr };
    };
    static ObjectId remapped(ObjectId id);

    // The next Object constructed on this thread takes this reserved id instead of a new one.
    static void setPendingId(ObjectId id);

    static std::size_t liveCount();
};

} // namespace platform
