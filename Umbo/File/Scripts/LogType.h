// LogType.h: which storage logs are written (bit flags).
#pragma once

#include "platform/data/TypeInfo.h"

namespace Umbo {

enum class LogType : int {
    Info = 1, // File opened, file saved, key created.
    Error = 2, // Unreadable save file.
};

PLATFORM_TYPE_NAME_BESIDE(LogType, "Umbo.LogType")

constexpr LogType operator|(LogType a, LogType b)
{
    return static_cast<LogType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFlag(LogType set, LogType flag)
{
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

} // namespace Umbo
