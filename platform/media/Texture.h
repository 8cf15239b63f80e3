// Texture.h: an image in memory (RGBA, 8 bits a channel) that sprites lie on and materials show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Texture {
public:
    // pixels is width × height × 4 bytes, rows top first; empty when only the size matters (headless).
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels = {});

    std::string const& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasPixels() const { return !m_pixels.empty(); }
    std::vector<std::uint8_t> const& pixels() const { return m_pixels; }

private:
    std::string m_name;
    int m_width { 0 };
    int m_height { 0 };
    std::vector<std::uint8_t> m_pixels;
};

} // namespace platform
