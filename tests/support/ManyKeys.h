// ManyKeys.h: the text of one flat JSON object with many keys, for the object reader's tests and
// benchmarks.
#pragma once

#include <cstddef>
#include <string>

namespace support {

// {"k0":0,"k1":1,...}: `count` distinct keys in ascending order of their numbers.
inline std::string manyKeysObject(std::size_t count)
{
    std::string text = "{";
    text.reserve(count * 16 + 2);
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0)
            text += ',';
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i);
    }
    text += '}';
    return text;
}

} // namespace support
