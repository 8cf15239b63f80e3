// ComponentOf.h: the copy-through-copy-constructor helper every copyable component derives from.
#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace platform {

// class Spinner : public platform::ComponentOf<Spinner> { ... };
// class NetClient : public platform::ComponentOf<NetClient, PersistentBase<NetClient>> { ... };
// The copy is made with Derived's copy constructor; Refs in it that point inside the copied
// subtree are pointed at the copies.
template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
    using Base::Base;

    std::unique_ptr<Component> clone() const override
    {
        return std::make_unique<Derived>(static_cast<Derived const&>(*this));
    }
};

} // namespace platform
