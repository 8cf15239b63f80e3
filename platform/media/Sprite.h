// Sprite.h: a picture to draw, a rectangle of a texture with its size in pixels and pixels per unit.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/media/Texture.h"

#include <memory>
#include <string>

namespace platform {

class Sprite {
public:
    // A sprite covering all of texture.
    Sprite(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
    // A sprite of the given pixel size on a texture of its own without pixels (headless content).
    Sprite(std::string name, Vector2 pixelSize, float pixelsPerUnit = 100);

    // A sprite on a texture of its own made from RGBA bytes (width × height × 4, rows top first).
    static std::shared_ptr<Sprite> fromPixels(
        std::string name, int width, int height, std::vector<std::uint8_t> rgba, float pixelsPerUnit = 100);

    std::string const& name() const { return m_name; }
    Vector2 pixelSize() const { return m_pixelSize; } // Width and height in pixels.
    float pixelsPerUnit() const { return m_pixelsPerUnit; } // Pixels per world unit, above 0.
    Vector2 worldSize() const { return m_pixelSize / m_pixelsPerUnit; } // In world units.
    // The texture the sprite lies on (the whole of it, for materials); never null.
    std::shared_ptr<Texture> const& texture() const { return m_texture; }

private:
    std::string m_name;
    std::shared_ptr<Texture> m_texture;
    Vector2 m_pixelSize;
    float m_pixelsPerUnit { 100 };
};

} // namespace platform
