/*
 * Sizes an image's rectangle from its sprite, once per call: a later setSprite leaves the
 * rectangle as it was.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiRect.h"

namespace platform {

void Image::setNativeSize()
{
    if (!m_sprite)
        return;
    UiRect* rect = getComponent<UiRect>();
    if (!rect)
        rect = &gameObject().addComponent<UiRect>();
    rect->setSize(m_sprite->pixelSize());
}

} // namespace platform
