// BitmapFont.h: a 5 × 7 pixel font of capital letters and digits for the generated pictures.
#pragma once

#include <array>
#include <cstdint>

namespace content {

class BitmapFont {
public:
    static constexpr int glyphWidth = 5;
    static constexpr int glyphHeight = 7;

    // Rows top to bottom, bit 4 the leftmost pixel; blank for characters outside A-Z and 0-9.
    static std::array<std::uint8_t, glyphHeight> glyph(char character);
};

} // namespace content
