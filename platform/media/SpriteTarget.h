// SpriteTarget.h: anything that shows one sprite at a time (sprite renderers, UI images); animators
// with sprite frames drive it.
#pragma once

#include "platform/media/Sprite.h"

#include <memory>

namespace platform {

class SpriteTarget {
public:
    virtual std::shared_ptr<Sprite> const& sprite() const = 0;
    virtual void setSprite(std::shared_ptr<Sprite> sprite) = 0;

protected:
    ~SpriteTarget() = default;
};

} // namespace platform
