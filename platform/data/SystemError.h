// SystemError.h: the message of a failed system call on a path, with errno's reason.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// "what path: reason", read from errno: call it before anything else can change errno.
inline std::string systemError(std::string_view what, std::string_view path)
{
    return std::string(what) + " " + std::string(path) + ": " + std::strerror(errno);
}

} // namespace platform
