/*
 * Ties an object's lifetime to its table slot: constructors take an id, the destructor gives it
 * back.
 */
#include "platform/core/Object.h"
#include "platform/core/ObjectTable.h"

namespace platform {

Object::Object()
    : m_id(ObjectTable::allocate(*this))
{
}

Object::Object(Object const&)
    : m_id(ObjectTable::allocate(*this))
{
}

Object::~Object()
{
    ObjectTable::release(m_id);
}

} // namespace platform
