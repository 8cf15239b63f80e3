// Utf8.h: cutting and quoting outside text so that what is left stays valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Utf8 {
public:
    // At most maxBytes of text, cut back to the start of a character so that no sequence is split.
    static std::string_view prefix(std::string_view text, std::size_t maxBytes);
    // One byte as an error message may quote it: printable ASCII as itself, anything else as its
    // code ("0xc3"), since a lone byte of a multi-byte sequence is no text at all.
    static std::string quoteByte(char byte);
};

} // namespace platform
