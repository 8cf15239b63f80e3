// SpriteAnimation.h: a flipbook shown through the sprite renderer on its object.
#pragma once

#include "Umbo/Animation/SimpleAnimation.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/media/SpriteRenderer.h"

namespace Umbo {

class SpriteAnimation final : public platform::ComponentOf<SpriteAnimation, SimpleAnimation> {
public:
    // Looked up on first use; null without one.
    platform::SpriteRenderer* spriteRenderer();

protected:
    void OnFrameChange() override;

private:
    platform::Ref<platform::SpriteRenderer> _spriteRenderer;
};

} // namespace Umbo
