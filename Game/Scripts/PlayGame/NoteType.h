// NoteType.h: a tap note or a long note with a tail that is held.
#pragma once

#include <cstdint>

enum class NoteType : std::int32_t {
    SHORT = 0,
    LONG = 1,
};
