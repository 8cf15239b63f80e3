#include "platform/media/Texture.h"

#include <algorithm>

namespace platform {

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
    : m_name(std::move(name))
    , m_width(std::max(0, width))
    , m_height(std::max(0, height))
    , m_pixels(std::move(pixels))
{
    // A buffer that does not match the size would be read out of bounds by a renderer.
    if (!m_pixels.empty() && m_pixels.size() != std::size_t(m_width) * std::size_t(m_height) * 4)
        m_pixels.clear();
}

} // namespace platform
