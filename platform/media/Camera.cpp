/*
 * Looks the main camera up afresh on each call, so a changed main flag counts at once.
 */
#include "platform/media/Camera.h"

#include "platform/core/GameObject.h"

namespace platform {

Camera* Camera::main()
{
    for (Camera* camera : findObjectsOfType<Camera>()) {
        if (camera->isMain() && camera->isActiveAndEnabled())
            return camera;
    }
    return nullptr;
}

} // namespace platform
