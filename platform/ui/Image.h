// Image.h: a UI picture: a sprite tinted by a colour, drawn over its object's rectangle.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/media/Sprite.h"
#include "platform/media/SpriteTarget.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace platform {

class Image final : public ComponentOf<Image, Graphic>, public SpriteTarget {
public:
    // None draws a plain rectangle of the colour.
    std::shared_ptr<Sprite> const& sprite() const override { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> sprite) override { m_sprite = std::move(sprite); }

    // The rectangle takes the sprite's size in pixels (one canvas unit per pixel); adds the
    // object's UiRect when it has none. Without a sprite nothing changes.
    void setNativeSize();

private:
    std::shared_ptr<Sprite> m_sprite;
};

} // namespace platform
