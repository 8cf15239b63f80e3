// ObjectId.h: the identity of an engine object, a slot plus a generation so a reused slot never revives an
// old reference.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

struct ObjectId {
    std::uint32_t slot { 0 }; // 0 is never handed out: it means "never set".
    std::uint32_t generation { 0 };

    constexpr bool isSet() const { return slot != 0; }
    constexpr bool operator==(ObjectId const&) const = default;
};

} // namespace platform

template <> struct std::hash<platform::ObjectId> {
    std::size_t operator()(platform::ObjectId id) const noexcept
    {
        return std::hash<std::uint64_t> {}((std::uint64_t(id.slot) << 32) | id.generation);
    }
};
