// SaveEvent.h: when opened save files are written back (bit flags; quitting always saves).
#pragma once

#include "platform/data/TypeInfo.h"

namespace Umbo {

enum class SaveEvent : int {
    OnQuit = 0,
    OnPause = 1, // Also whenever the application goes to the background.
};

PLATFORM_TYPE_NAME_BESIDE(SaveEvent, "Umbo.SaveEvent")

constexpr bool hasFlag(SaveEvent set, SaveEvent flag)
{
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

} // namespace Umbo
