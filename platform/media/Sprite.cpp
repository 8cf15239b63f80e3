/*
 * Builds sprites that have a texture and a positive scale whatever the arguments, so worldSize can
 * divide and users of texture() need no null check.
 */
#include "platform/media/Sprite.h"

namespace platform {

namespace {
float positiveOr100(float pixelsPerUnit)
{
    return pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
}
} // namespace

// Members initialise in the order the header declares them: m_texture reads m_name, and
// m_pixelSize reads m_texture, so reordering those fields would break this.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit)
    : m_name(std::move(name))
    , m_texture(texture ? std::move(texture) : std::make_shared<Texture>(m_name, 0, 0))
    , m_pixelSize(float(m_texture->width()), float(m_texture->height()))
    , m_pixelsPerUnit(positiveOr100(pixelsPerUnit))
{
}

Sprite::Sprite(std::string name, Vector2 pixelSize, float pixelsPerUnit)
    : m_name(std::move(name))
    , m_texture(std::make_shared<Texture>(m_name, int(pixelSize.x), int(pixelSize.y)))
    , m_pixelSize(pixelSize)
    , m_pixelsPerUnit(positiveOr100(pixelsPerUnit))
{
}

std::shared_ptr<Sprite> Sprite::fromPixels(
    std::string name, int width, int height, std::vector<std::uint8_t> rgba, float pixelsPerUnit)
{
    // The texture gets a copy of name because the next line moves it into the sprite.
    auto texture = std::make_shared<Texture>(name, width, height, std::move(rgba));
    return std::make_shared<Sprite>(std::move(name), std::move(texture), pixelsPerUnit);
}

} // namespace platform
