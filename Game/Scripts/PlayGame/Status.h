// Status.h: where a note stands towards the hit zone and the player.
#pragma once

#include <cstdint>

enum class Status : std::int32_t {
    MOVING = 0, // Not yet in the hit zone.
    CAN_EAT = 1, // In the hit zone: a press takes it.
    EATING = 2, // A long note being held.
    MISS = 3, // Left the hit zone unhit.
};
