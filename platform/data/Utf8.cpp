#include "platform/data/Utf8.h"

#include <cstdio>

namespace platform {

namespace {

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string_view Utf8::prefix(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // The byte just past the cut starts a character unless it continues one; a sequence is at
    // most four bytes, so a broken text costs at most three more.
    std::size_t end = maxBytes;
    for (int steps = 0; end > 0 && steps < 3 && isContinuation(text[end]); ++steps)
        --end;
    if (isContinuation(text[end]))
        end = maxBytes;
    return text.substr(0, end);
}

std::string Utf8::quoteByte(char byte)
{
    auto const code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code < 0x7F)
        return "'" + std::string(1, byte) + "'";
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02x", code);
    return buffer;
}

} // namespace platform
