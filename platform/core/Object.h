// Object.h: the base of everything a Ref can point to (scene objects, transforms, components).
#pragma once

#include "platform/core/ObjectId.h"

namespace platform {

// Each object holds a slot in the object table from construction to destruction; Refs resolve
// through that table, so a destroyed object reads as missing instead of dangling.
class Object {
public:
    Object();
    // A copy is a new object with its own slot (during instantiate, the slot reserved for it).
    Object(Object const&);
    // Assignment copies fields, never identity.
    Object& operator=(Object const&) { return *this; }
    virtual ~Object();

    ObjectId objectId() const { return m_id; }

private:
    ObjectId m_id;
};

} // namespace platform
