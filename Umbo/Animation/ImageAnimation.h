// ImageAnimation.h: a flipbook shown through the UI image on its object.
#pragma once

#include "Umbo/Animation/SimpleAnimation.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace Umbo {

class ImageAnimation final : public platform::ComponentOf<ImageAnimation, SimpleAnimation> {
public:
    // Looked up on first use; null without one.
    platform::Image* Image();

protected:
    void OnFrameChange() override;

private:
    platform::Ref<platform::Image> _Image;
};

} // namespace Umbo
