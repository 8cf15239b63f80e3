// AspectRaito.h: at its first frame, gives the camera on its object the orthographic size of the
// authored screen shape nearest to the screen's aspect, and logs the choice.
#pragma once

#include "Umbo/Core/Scripts/AspectFilter.h"
#include "Umbo/Core/Scripts/Singleton.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/media/Camera.h"

#include <vector>

// Its object must carry a camera; without one the first frame fails with a null reference.
class AspectRaito final : public platform::ComponentOf<AspectRaito, Umbo::Singleton<AspectRaito>> {
public:
    std::vector<AspectFilter> filters;

    // The camera on its own object, looked up on first use; null without one.
    platform::Camera* Camera();

protected:
    void onFirstFrame() override;

private:
    platform::Ref<platform::Camera> _Camera;
};
