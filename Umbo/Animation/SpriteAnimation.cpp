/*
 * Puts the frame that step() has just moved to on the object's sprite renderer; without a renderer
 * the flipbook keeps stepping and the error is logged once.
 */
#include "Umbo/Animation/SpriteAnimation.h"

#include "platform/core/GameObject.h"

namespace Umbo {

platform::SpriteRenderer* SpriteAnimation::spriteRenderer()
{
    if (!_spriteRenderer.isSet())
        _spriteRenderer = getComponent<platform::SpriteRenderer>();
    return _spriteRenderer.get();
}

void SpriteAnimation::OnFrameChange()
{
    if (auto* renderer = spriteRenderer())
        renderer->setSprite(Frames[static_cast<std::size_t>(currentFrame)]);
    else
        reportMissingRenderer("sprite renderer");
}

} // namespace Umbo
