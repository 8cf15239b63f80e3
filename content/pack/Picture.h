// Picture.h: a small RGBA image with the sprite name it is registered under.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct Picture {
    std::string name; // Sprite name, e.g. "Bramble_icon".
    int width { 0 }; // Pixels.
    int height { 0 }; // Pixels.
    std::vector<std::uint8_t> rgba; // width × height × 4 bytes, rows top to bottom, straight alpha.
};

} // namespace content
