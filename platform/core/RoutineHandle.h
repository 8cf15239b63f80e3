// RoutineHandle.h: names a started routine so that it can be stopped; a default handle names none.
#pragma once

#include <cstdint>

namespace platform {

struct RoutineHandle {
    std::uint64_t id { 0 };

    constexpr bool isSet() const { return id != 0; }
    constexpr bool operator==(RoutineHandle const&) const = default;
};

} // namespace platform
