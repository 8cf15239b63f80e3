/*
 * Shows the base flipbook's current sprite on a UI image; step() has already checked currentFrame,
 * so the index needs no check here.
 */
#include "Umbo/Animation/ImageAnimation.h"

#include "platform/core/GameObject.h"

namespace Umbo {

platform::Image* ImageAnimation::Image()
{
    if (!_Image.isSet())
        _Image = getComponent<platform::Image>();
    return _Image.get();
}

void ImageAnimation::OnFrameChange()
{
    if (auto* image = Image())
        image->setSprite(Frames[static_cast<std::size_t>(currentFrame)]);
    else
        reportMissingRenderer("UI image");
}

} // namespace Umbo
